#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/Clipboard.h"
#include "platform/desktop/FileDialog.h"
#include "platform/desktop/Types.h"
#include "platform/desktop/WindowEvent.h"

// The services a desktop backend provides under the window core. The core
// (windows, messages, the queue, timers) is the same for every backend; a
// backend supplies the clock, the waiting between events and everything the
// user sees or does. The simulated backend is deterministic and records what
// it is asked; a real backend presents the same calls on a display.
//
// Each service is a virtual call here with a recording implementation in
// the simulated backend.
namespace desktop {

class Menu;

class Backend {
 public:
  virtual ~Backend() = default;

  // The current time on this desktop's clock.
  virtual Millis Now() const = 0;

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
  virtual bool ShellOpen(std::string_view verb, std::string_view target, const std::vector<std::string>& arguments);

  // Shows the save dialog for the request and runs its modal loop
  // (delivering messages and timers) until the user confirms a path or
  // cancels (nothing).
  virtual std::optional<std::string> ShowSaveDialog(const SaveDialogRequest& request) = 0;

  // Replaces the clipboard's content with the items; false when the
  // clipboard cannot be opened.
  virtual bool SetClipboard(const std::vector<ClipboardItem>& items) = 0;

  // Plays the sound file without waiting for it; false when it cannot start.
  virtual bool PlaySound(std::string_view file) = 0;

  // Called by the core after each change to a window's presentation, when
  // the core's record of the window already holds the new state, so the
  // backend can read whatever it presents through the desktop's functions.
  virtual void WindowChanged(const WindowEvent& event) = 0;
};

}  // namespace desktop
