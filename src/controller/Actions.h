#pragma once

#include <cstdint>

#include "platform/gfx/Point.h"
#include "skins/TrackSelector.h"

// What the plug-in does when the user asks for something: the requests the
// control window passes on.
namespace tb {

// Closes the popup (creating the popup object first when there is none).
void HidePopup();

// Hides the popup, makes skin number index of the skins menu current (a
// random one when negative) and writes it back, drops the popup and shows a
// new one built from the new skin.
void SwitchSkin(int index);

// Performs the action with the code (skins/ActionTable.h) for a button
// released at point (popup client coordinates) and returns whether the
// popup is to hide: for "popup.close", code 8 and any code outside 0 to 16.
// The player and mixer are taken afresh from the host; host failures pass to
// the caller after their crash guard. The window actions do nothing when the
// host has no "MJFrame" window.
bool PerformAction(std::int32_t code, gfx::Point point);

// The playlist menu at the cursor, owned by the popup window (nothing
// without one): one item per file of the current playlist, labelled with the
// skin's PopupPlaylistTokens; choosing one makes it current and plays it.
// Popup events are ignored while the menu is open.
void ShowPlaylistMenu();

// Writes the rating of the selected track (when it exists and rating is not
// negative), then renders the popup again and redraws it at once.
void SetRating(TrackSelector selector, std::int32_t rating);

// The About box for the control window, stating the host's version read
// at attach, the main settings file and the skins folder; nothing while one
// is open.
void OpenAboutBox();

// Forgets where the user dragged the popup: it goes back to the skin's
// position, now and at later showings.
void SnapToOrigin();

// A registered hotkey was pressed (ignored while a menu is open, which the
// control window checks): runs its kind's function with the show-hotkey mark
// set for the show hotkey.
void OnHotKey(uint32_t identifier);

}  // namespace tb
