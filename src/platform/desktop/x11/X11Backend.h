#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/Backend.h"
#include "platform/desktop/Dialog.h"
#include "platform/desktop/FileDialog.h"
#include "platform/desktop/SimBackend.h"
#include "platform/desktop/x11/Connection.h"
#include "platform/desktop/x11/Screen.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Colour.h"

// The desktop on a real X display. The core keeps its windows, queue and
// timers as on every backend; this backend presents each visible top-level
// window as an X window of its own and hands the user's pointer and keys
// back to the core:
// - a pop-up window (WS_POPUP) is an override-redirect window of type
//   _NET_WM_WINDOW_TYPE_NOTIFICATION, so no window manager moves, frames or
//   focuses it; other top-level windows are ordinary managed windows;
// - its pixels are the core's picture of the window (ComposeWindow), put
//   with MIT-SHM when the server shares memory with us, else XPutImage;
// - its shape is the core's region, as the SHAPE extension's bounding and
//   input shapes, so that clicks through a cut-out reach what is below;
// - its opacity is _NET_WM_WINDOW_OPACITY, which a compositing manager
//   honours; without one the window shows fully opaque;
// - the core's z-order is kept by restacking, the top-most band raised;
// - the clock is the monotonic clock, and waiting is poll() on the
//   connection until the next deadline;
// - the screen, work area and the largest dock follow the root's and the
//   docks' properties; the dock appears to the core as its "Shell_TrayWnd"
//   window along the dock's edge.
// Requests the server refuses fail the call that made them; a server that
// goes away makes Lost() true and every wait return, never an exit.
union _XEvent;

namespace desktop::x11 {

class X11Backend final : public Backend {
 public:
  // Opens the display (empty: $DISPLAY) and makes this backend the
  // desktop's, discarding the core's state as Desktop::Use does. Null, with
  // the reason in error, when the display cannot be opened or lacks the
  // SHAPE extension.
  static X11Backend* Install(std::string_view displayName, std::string& error);
  ~X11Backend() override;
  X11Backend(const X11Backend&) = delete;
  X11Backend& operator=(const X11Backend&) = delete;

  Millis Now() const override;
  // Handles the display's events as they come until the deadline, and
  // returns early after events that the core may act on.
  void WaitUntil(Millis deadline) override;
  // False once the server has gone away.
  bool WaitForEvent() override;
  // One line on stderr ("title: text"); the answer is the set's default.
  int ShowMessageBox(std::string_view text, std::string_view title, UINT type) override;
  // XGrabKey on the root, with and without Num Lock and Caps Lock; false
  // when another client holds any of them (BadAccess) or the key has no
  // keycode in the current keymap.
  bool GrabHotKey(UINT modifiers, UINT virtualKey) override;
  void UngrabHotKey(UINT modifiers, UINT virtualKey) override;
  Size ScreenSize() const override { return layout_.screen; }
  Rect WorkArea() const override { return layout_.workArea; }
  Point CursorPos() const override { return cursor_; }
  void CursorShapeChanged(HCURSOR cursor) override;
  // The capture is an active grab of the pointer by the window.
  void CaptureChanged(HWND hwnd) override;
  // No menu is drawn on the display: it closes at once, nothing chosen.
  UINT TrackMenu(const Menu& menu, Point screen, HWND owner) override;
  // No dialog is drawn on the display yet: one line on stderr says what
  // would have been saved, and the dialog counts as cancelled.
  std::optional<std::string> ShowSaveDialog(const SaveDialogRequest& request) override;
  // As a message box: its title and lines on stderr, answered as Enter
  // would (the default button).
  int RunDialog(const DialogTemplate& dialog, HWND owner) override;
  // The first of pw-play, paplay and aplay found on PATH plays the file.
  bool PlaySound(std::string_view file) override;
  void WindowChanged(const WindowEvent& event) override;

  // Observers of what is shown and played, as on the simulated backend: a
  // host writes its events and frames from them.
  void OnWindowEvent(std::function<void(const WindowEvent&)> observer) { windowObserver_ = std::move(observer); }
  void OnSound(std::function<void(const std::string&)> observer) { soundObserver_ = std::move(observer); }
  void OnMessageBox(std::function<void(const MessageBoxRecord&)> observer);

  // Whether the server went away.
  bool Lost() const { return connection_->Lost(); }
  const std::string& DisplayName() const { return connection_->Name(); }
  // Whether a compositing manager owns _NET_WM_CM_S<screen> now.
  bool Composited();
  // The screen's pixels as the server holds them (the root window,
  // composited), opaque, the screen's size; empty once the server is gone.
  gfx::Bitmap Screenshot();
  // The X window presenting a top-level window; None when it has none.
  XWindow XWindowOf(HWND hwnd) const;
  Connection& GetConnection() { return *connection_; }

 private:
  // A presented window: its X window and what the server holds of it.
  struct SharedImage;
  struct Presented {
    XWindow xid = 0;
    bool mapped = false;
    // The shared-memory image, grown to the largest size put so far.
    std::unique_ptr<SharedImage> shared;
  };

  explicit X11Backend(std::unique_ptr<Connection> connection);
  void Start();
  // Handles every event that is waiting; true when there was one.
  bool HandlePending();
  void Handle(_XEvent& event);
  void HandlePointer(_XEvent& event);
  void MovePointer(Point screen);
  void HandleKey(unsigned keycode, unsigned state);
  void FollowLayout();

  Presented* Find(HWND hwnd);
  HWND WindowOf(XWindow xid) const;
  bool Presents(HWND hwnd) const;
  Presented& Present(HWND hwnd);
  void Forget(HWND hwnd);
  void UpdateGeometry(HWND hwnd);
  void UpdateShape(HWND hwnd);
  void UpdateOpacity(HWND hwnd);
  void UpdateCursor(XWindow xid);
  void Restack();
  void Put(HWND hwnd);
  void PutPixels(Presented& p, const gfx::Bitmap& picture);
  bool PutShared(Presented& p, const gfx::Bitmap& picture);
  void ReleaseShared(Presented& p);

  std::unique_ptr<Connection> connection_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  int depth_ = 0;
  // Whether the server takes our pixels as they are (32-bit 0x00RRGGBB).
  bool directPixels_ = false;
  bool shm_ = false;
  // A shared-memory put the server may still be reading.
  bool shmPending_ = false;
  ScreenLayout layout_;
  HWND taskbar_ = kNoWindow;
  Point cursor_;
  HCURSOR cursorShape_ = kNoCursor;
  std::map<HCURSOR, unsigned long> cursors_;
  std::map<HWND, Presented> windows_;
  unsigned numLockMask_ = 0;
  // The grabbed keys: keycode and X modifiers, with the combination each
  // stands for.
  struct Grab {
    unsigned keycode;
    unsigned mask;
    UINT modifiers;
    UINT virtualKey;
  };
  std::vector<Grab> grabs_;
  std::mutex messageBoxMutex_;
  std::function<void(const MessageBoxRecord&)> messageBoxObserver_;
  std::function<void(const WindowEvent&)> windowObserver_;
  std::function<void(const std::string&)> soundObserver_;
};

}  // namespace desktop::x11
