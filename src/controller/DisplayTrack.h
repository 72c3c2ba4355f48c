#pragma once

#include "host/CMJTracks.h"

// Building and showing the popup for a track set.
namespace tb {

// Shows the popup for tracks: the extension filters, the full-screen rule,
// then (popups enabled) the skin is rendered into the popup, which gets the
// skin's timing and position, plays the skin's sound (when soundFlag is set,
// sound is enabled and the popup is not up yet) and places itself; then the
// auto-save. Then, whether or not the popup came up, the picture goes to
// each AutoFTP site, in ascending order. The poll passes (true, true) on a
// track change.
void DisplayTrack(const CMJTracks& tracks, bool logFlag, bool soundFlag);

// DisplayTrack(CurrentTracks(), false, false).
void ShowPopupForCurrentTrack();

// Loads the current skin if its file changed (when reloadSkin is set; false
// when it cannot be loaded), renders it for tracks into the popup's picture
// and hands the popup the picture, its shape and the transparent colour.
// Any failure shows "Crash while trying to populate the popup!" and is passed
// on.
bool PopulatePopup(const CMJTracks& tracks, bool reloadSkin);

// With a current track and the popup visible: reloads the skin if its file
// changed, renders again and redraws the popup at once.
void RefreshPopup();

// Whether the track set's extension passes the Include/ExcludeExtensions
// lists.
bool ExtensionPasses(const CMJTracks& tracks);

}  // namespace tb
