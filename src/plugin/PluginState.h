#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/desktop/Types.h"

// The process-wide state of the loaded plug-in that every module shares: the
// control window that is the plug-in's message window, where the plug-in was
// loaded from, and the flag that is set while one of the plug-in's menus is
// open. The shell fills it in; everybody else reads it.
namespace tb {

struct PluginState {
  // The control's own window, recorded when the control window is created
  // and forgotten when it is destroyed. Owner of timer 1 and of the hotkeys,
  // recipient of the popup's events.
  desktop::HWND controlWindow = desktop::kNoWindow;
  // The folder of the plug-in library, ending with '/'.
  std::string moduleFolder;
  // The plug-in library's file name without its folder.
  std::string moduleFileName;
  // Set while one of the plug-in's menus is being tracked; the control
  // window then swallows hotkeys, its own requests and popup events.
  bool menuOpen = false;
  // The work lock: held by each poll run, by ShutDown and while a skin's
  // rendering is saved to its file. Re-entrant for its owning thread. Exists
  // from the first step of StartUp to the last step of ShutDown.
  std::unique_ptr<std::recursive_mutex> workLock;

  static PluginState& Instance();
  // Forgets everything (tests).
  static void Reset();
};

// Sets the menu-open flag while it exists, so that the flag is cleared
// however the tracking of a menu ends, a failure included.
class MenuOpenGuard {
 public:
  MenuOpenGuard();
  ~MenuOpenGuard();
  MenuOpenGuard(const MenuOpenGuard&) = delete;
  MenuOpenGuard& operator=(const MenuOpenGuard&) = delete;
};

// Shorthand for PluginState::Instance().
PluginState& Plugin();

// Holds the work lock while it exists; an empty lock when it does not (before
// start-up, after shutdown).
std::unique_lock<std::recursive_mutex> LockWork();

}  // namespace tb
