#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/Backend.h"

// The simulated desktop: a virtual clock that only moves when a test or the
// headless host lets time pass, and a record of everything shown to the user,
// answered from a script.
namespace desktop {

// The screen edge a simulated taskbar sits on.
enum class ScreenEdge { Left, Top, Right, Bottom };

struct MessageBoxRecord {
  std::string text;
  std::string title;
  UINT type = 0;
  int answer = 0;
};

class SimBackend final : public Backend {
 public:
  Millis Now() const override { return now_; }
  void WaitUntil(Millis deadline) override;
  bool WaitForEvent() override { return false; }
  int ShowMessageBox(std::string_view text, std::string_view title, UINT type) override;
  bool GrabHotKey(UINT modifiers, UINT virtualKey) override;
  void UngrabHotKey(UINT modifiers, UINT virtualKey) override;
  Size ScreenSize() const override { return screen_; }
  Rect WorkArea() const override { return workArea_; }
  Point CursorPos() const override { return cursor_; }
  bool PlaySound(std::string_view file) override;
  void WindowChanged(const WindowEvent& event) override;

  // The simulated primary screen: 1920 x 1080 at first, with no taskbar
  // and the whole screen as work area. SetScreen keeps a taskbar on its edge
  // and makes the work area the screen less the taskbar.
  void SetScreen(int width, int height);
  // Puts the "Shell_TrayWnd" window (made on first use, top-most and
  // visible) thickness pixels thick along the edge, and makes the work area
  // the rest of the screen. Returns the taskbar window.
  HWND PlaceTaskbar(ScreenEdge edge, int thickness);
  // Destroys the taskbar window; the work area becomes the whole screen.
  void RemoveTaskbar();
  // Sets the work area on its own, as a taskbar the desktop cannot see would.
  void SetWorkArea(const Rect& workArea) { workArea_ = workArea; }

  void SetCursorPos(Point position) { cursor_ = position; }

  // Every sound file played, oldest first, and an observer called with each.
  const std::vector<std::string>& Sounds() const { return sounds_; }
  void OnSound(std::function<void(const std::string&)> observer) { soundObserver_ = std::move(observer); }

  // Every window change the core announced since the last ClearWindowEvents,
  // oldest first, and an observer called with each as it happens (the
  // headless host writes its frames and events from it). During an
  // animation the observer runs at the start, the middle and the end, with
  // the window drawn as it looks then, so ComposeScreen called from the
  // observer shows that moment.
  const std::vector<WindowEvent>& WindowEvents() const { return windowEvents_; }
  void ClearWindowEvents() { windowEvents_.clear(); }
  void OnWindowEvent(std::function<void(const WindowEvent&)> observer) {
    windowObserver_ = std::move(observer);
  }

  // Makes a combination taken by another program: grabbing it fails.
  void ReserveHotKey(UINT modifiers, UINT virtualKey) { reserved_.insert({modifiers, virtualKey}); }

  // The user presses a key combination: the hotkey registered for it, if
  // any, posts WM_HOTKEY to its window. False when no hotkey has it.
  bool PressHotKey(UINT modifiers, UINT virtualKey);

  // Message boxes may be shown from any thread (background work reports
  // its failures itself); the record, the script and the observer are kept
  // under one lock, and the observer is called under it, one box at a time.

  // Every message box shown so far, oldest first.
  std::vector<MessageBoxRecord> MessageBoxes() const;
  void ClearMessageBoxes();

  // Queues the answer for the next message box; boxes without a queued
  // answer get the default button of their set.
  void ScriptMessageBoxAnswer(int answer);

  // Called with each message box as it is shown (the headless host prints
  // them as they happen).
  void OnMessageBox(std::function<void(const MessageBoxRecord&)> observer);

 private:
  // Read by any thread that stamps what it reports with the time.
  std::atomic<Millis> now_{0};
  mutable std::mutex messageBoxMutex_;
  std::vector<MessageBoxRecord> messageBoxes_;
  std::deque<int> answers_;
  std::function<void(const MessageBoxRecord&)> observer_;
  std::set<std::pair<UINT, UINT>> reserved_;
  Size screen_{1920, 1080};
  Rect workArea_{0, 0, 1920, 1080};
  HWND taskbar_ = kNoWindow;
  ScreenEdge taskbarEdge_ = ScreenEdge::Bottom;
  int taskbarThickness_ = 0;
  Point cursor_;
  std::vector<std::string> sounds_;
  std::function<void(const std::string&)> soundObserver_;
  std::vector<WindowEvent> windowEvents_;
  std::function<void(const WindowEvent&)> windowObserver_;
};

}  // namespace desktop
