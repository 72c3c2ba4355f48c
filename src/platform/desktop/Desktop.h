#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/desktop/AtomTable.h"
#include "platform/desktop/Backend.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/HotKeyTable.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/MessageQueue.h"
#include "platform/desktop/ShellHook.h"
#include "platform/desktop/SimBackend.h"
#include "platform/desktop/TimerList.h"
#include "platform/desktop/WindowClass.h"
#include "platform/desktop/WindowTable.h"

// The process's one desktop: the backend in use and the window core's state
// (windows, posted messages, timers). The free functions of Window.h,
// Message.h, Timer.h, Clock.h and MessageBox.h act on it. It starts on a
// fresh simulated backend; Reset gives tests and the headless host a clean
// one. Everything runs on one user-interface thread.
namespace desktop {

class Desktop {
 public:
  static Desktop& Instance();

  desktop::Backend& CurrentBackend() { return *backend_; }

  // The simulated backend when it is the one in use, otherwise null.
  SimBackend* Simulated() { return simulated_; }

  WindowTable& Windows() { return windows_; }
  MessageQueue& Queue() { return queue_; }
  TimerList& Timers() { return timers_; }
  AtomTable& Atoms() { return atoms_; }
  HotKeyTable& HotKeys() { return hotKeys_; }
  InputState& Input() { return input_; }
  ShellHookChain& ShellHooks() { return shellHooks_; }
  ClipboardState& Clipboard() { return clipboard_; }
  // Registered window classes by their name folded to lower case.
  std::map<std::string, WindowClass>& Classes() { return classes_; }

  // The window that has the user's attention (none at first).
  HWND Foreground() const { return foreground_; }
  void SetForeground(HWND hwnd) { foreground_ = hwnd; }
  // The cursor shape last set with SetCursor.
  HCURSOR Cursor() const { return cursor_; }
  // Tells the backend when the shape changes.
  void SetCursor(HCURSOR cursor);

  // Discards every window (without sending it any message), window class,
  // timer, queued message, shell hook and the clipboard, forgets the foreground window, the cursor and
  // the mouse's state, and installs a fresh simulated backend, which it
  // returns.
  SimBackend& Reset();

  // Installs another backend after discarding the core's state as Reset does.
  void Use(std::unique_ptr<desktop::Backend> backend);

 private:
  Desktop();

  std::unique_ptr<desktop::Backend> backend_;
  SimBackend* simulated_ = nullptr;
  WindowTable windows_;
  MessageQueue queue_;
  TimerList timers_;
  AtomTable atoms_;
  HotKeyTable hotKeys_;
  InputState input_;
  ShellHookChain shellHooks_;
  ClipboardState clipboard_;
  std::map<std::string, WindowClass> classes_;
  HWND foreground_ = kNoWindow;
  HCURSOR cursor_ = kNoCursor;
};

// Shorthand for Desktop::Instance().Reset().
SimBackend& Reset();

}  // namespace desktop
