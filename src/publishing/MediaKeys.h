#pragma once

#include <string>

#include "platform/desktop/Types.h"
#include "settings/CIni.h"

// The media keys: a shell hook that sees the keyboard's application
// commands whichever program has the focus and posts the four media
// commands (next, previous, stop, play/pause) to the host's main window, the
// top-level window of the class "MJFrame". Every event goes on down the hook
// chain, so the focused program still sees it. Installed at start-up, first
// of the feature modules, and removed at shutdown, on the user-interface
// thread.
namespace tb {

inline constexpr const char* kHostFrameClass = "MJFrame";

// Application command numbers.
inline constexpr desktop::UINT APPCOMMAND_MEDIA_NEXTTRACK = 11;
inline constexpr desktop::UINT APPCOMMAND_MEDIA_PREVIOUSTRACK = 12;
inline constexpr desktop::UINT APPCOMMAND_MEDIA_STOP = 13;
inline constexpr desktop::UINT APPCOMMAND_MEDIA_PLAY_PAUSE = 14;

// When enabled is true, installs the hook. A hook the
// desktop refuses shows the fatal error "Could not enable the MultiMedia
// keys hook!" and throws FatalAbort, which ends start-up. Reads nothing from
// its section.
void InstallMediaKeys(bool enabled, const CIni& ini, const std::string& section);

// Removes the hook if one is installed.
void RemoveMediaKeys();

// The hook procedure: an HSHELL_APPCOMMAND for one of the four media
// commands (lParam's high word, device bits removed) is posted to the host
// window as WM_APPCOMMAND with the same wParam and lParam when that window
// exists; then, in every case, the event is passed on and the next hook's
// result returned.
desktop::LRESULT MediaKeysHookProc(int code, desktop::WPARAM wParam, desktop::LPARAM lParam);

}  // namespace tb
