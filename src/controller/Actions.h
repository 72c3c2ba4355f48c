#pragma once

#include <cstdint>

// What the plug-in does when the user asks for something: the requests the
// control window passes on.
namespace tb {

// Closes the popup (creating the popup object first when there is none).
void HidePopup();

// Hides the popup, makes skin number index of the skins menu current (a
// random one when negative) and writes it back, drops the popup and shows a
// new one built from the new skin.
void SwitchSkin(int index);

// A registered hotkey was pressed (ignored while a menu is open, which the
// control window checks): runs its kind's function with the show-hotkey mark
// set for the show hotkey.
void OnHotKey(uint32_t identifier);

}  // namespace tb
