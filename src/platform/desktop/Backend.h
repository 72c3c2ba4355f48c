#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/Clipboard.h"
#include "platform/desktop/Dialog.h"
#include "platform/desktop/FileDialog.h"
#include "platform/desktop/Types.h"
#include "platform/desktop/WindowEvent.h"

// The services a desktop backend provides under the window core. The core
// (windows, messages, the queue, timers) is the same for every backend; a
// backend supplies the clock, the waiting between events and everything the
// user sees or does. The simulated backend is deterministic and records what
// it is asked; a real backend presents the same calls on a display.
//
// Later parts of the desktop are added here as further virtual calls, each
// with a recording implementation in the simulated backend. The calls with a
// body here are what a backend that lacks the service does.
namespace desktop {

class Menu;
struct CopyDataRecord;
struct KeyEvent;

class Backend {
 public:
  virtual ~Backend() = default;

  // The current time on this desktop's clock.
  virtual Millis Now() const = 0;

  // The calendar time (seconds since the epoch) that local dates and times
  // are made from. This implementation is the system's clock.
  virtual std::time_t WallClock() const;

  // Lets time pass until deadline (no-op when it has passed) without
  // delivering any message, or less when the user's input comes first: the
  // backend hands it to the core (InputEvents.h), which queues its messages,
  // and returns. The core calls it when nothing is due before deadline; the
  // simulated clock jumps to the deadline or to the next scripted input.
  virtual void WaitUntil(Millis deadline) = 0;

  // Waits for an event from outside (input, a display request) when nothing
  // else is due; false when no such event can ever come, as on the
  // simulated desktop once its script of input has run out.
  virtual bool WaitForEvent() = 0;

  // Shows a modal message box without an owner and returns the answer.
  virtual int ShowMessageBox(std::string_view text, std::string_view title, UINT type) = 0;

  // Takes the key combination for the desktop's hotkeys; false when another
  // program holds it. UngrabHotKey gives it back.
  virtual bool GrabHotKey(UINT modifiers, UINT virtualKey) = 0;
  virtual void UngrabHotKey(UINT modifiers, UINT virtualKey) = 0;

  // The primary screen, with its top-left at (0, 0).
  virtual Size ScreenSize() const = 0;
  // The part of the primary screen that application windows may cover: the
  // screen less the taskbar.
  virtual Rect WorkArea() const = 0;

  // The pointer's position in screen coordinates.
  virtual Point CursorPos() const = 0;
  // The cursor's shape changed (SetCursor).
  virtual void CursorShapeChanged(HCURSOR cursor) = 0;

  // Shows the menu at the screen point for owner and runs its modal loop
  // (delivering messages and timers) until the user chooses an item or
  // closes the menu; the result is the chosen id as Menu::IdForPath or
  // Menu::IdIfChoosable gives it, 0 for none.
  virtual UINT TrackMenu(const Menu& menu, Point screen, HWND owner) = 0;

  // Opens target as desktop::ShellOpen (Shell.h) says. This implementation
  // starts the process (ShellOpenCommand, SpawnDetached); the simulated
  // backend records the request instead.
  virtual bool ShellOpen(std::string_view verb, std::string_view target, const std::vector<std::string>& arguments,
                         int show);

  // Shows the save dialog for the request and runs its modal loop
  // (delivering messages and timers) until the user confirms a path or
  // cancels (nothing).
  virtual std::optional<std::string> ShowSaveDialog(const SaveDialogRequest& request) = 0;

  // Shows the dialog for owner and runs its modal loop (delivering messages
  // and timers) until a button is pressed; the result is its id.
  virtual int RunDialog(const DialogTemplate& dialog, HWND owner) = 0;

  // Plays the sound file without waiting for it; false when it cannot start.
  virtual bool PlaySound(std::string_view file) = 0;

  // A WM_COPYDATA was copied for its receiver, which gets it next.
  virtual void CopyDataDelivered(const CopyDataRecord&) {}

  // Types one synthetic key event for the focused window; false when it
  // cannot (this implementation has no keyboard to type on).
  virtual bool SynthesizeKey(const KeyEvent&) { return false; }

  // Starts (on true) or stops watching the desktop's shell events for the
  // shell hooks (ShellHook.h), handing each to input::ShellEvent. Called
  // when the first hook is installed and when the last goes; false refuses
  // the installation (this implementation sees no shell events).
  virtual bool WatchShellEvents(bool) { return false; }

  // A program may open the clipboard now (false: someone outside holds it).
  virtual bool OpenClipboard() { return true; }
  // A program closed the clipboard after changing it; contents is all of it.
  virtual void ClipboardChanged(const ClipboardContents&) {}

  // Called by the core after each change to a window's presentation, when
  // the core's record of the window already holds the new state, so the
  // backend can read whatever it presents through the desktop's functions.
  virtual void WindowChanged(const WindowEvent& event) = 0;
};

}  // namespace desktop
