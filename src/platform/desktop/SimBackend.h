#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/Backend.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/CopyData.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Keyboard.h"
#include "platform/desktop/Menu.h"
#include "platform/desktop/ShellHook.h"
#include "platform/desktop/Styles.h"

// The simulated desktop: a virtual clock that only moves when a test or the
// headless host lets time pass, and a record of everything shown to the user,
// answered from a script.
namespace desktop {

// The screen edge a simulated taskbar sits on.
enum class ScreenEdge { Left, Top, Right, Bottom };

// A taskbar thickness pixels thick along the whole edge of the screen: its
// rectangle, and the work area it leaves.
std::pair<Rect, Rect> TaskbarLayout(Size screen, ScreenEdge edge, int thickness);

struct MessageBoxRecord {
  std::string text;
  std::string title;
  UINT type = 0;
  int answer = 0;
};

// A menu as it was shown, and what was chosen from it (0: nothing).
struct MenuRecord {
  Menu menu;
  Point at;
  HWND owner = kNoWindow;
  UINT chosen = 0;
};

// The scripted user's answer to a menu: an item by its label path
// (Menu::IdForPath), by its id, or nothing; given at a virtual time: a menu
// open before then stays open (its modal loop running) until then.
struct MenuAnswer {
  enum class Kind { Path, Id, None };
  Kind kind = Kind::None;
  std::string path;
  UINT id = 0;
  Millis at = 0;
};

// A save dialog as it was asked for, and its answer (nothing: cancelled).
struct SaveDialogRecord {
  SaveDialogRequest request;
  std::optional<std::string> answer;
};

// The scripted user's answer to a save dialog: a path or a cancel, given at
// a virtual time as a menu answer is.
struct SaveDialogAnswer {
  std::optional<std::string> path;
  Millis at = 0;
};

// A dialog as it was shown, and the id of the button pressed.
struct DialogRecord {
  DialogTemplate dialog;
  HWND owner = kNoWindow;
  int pressed = 0;
};

// The scripted user's answer to a dialog: the label of the button to press
// (PressedButton; empty: Enter), given at a virtual time as a menu answer is.
struct DialogAnswer {
  std::string label;
  Millis at = 0;
};

// A shell event the script injected, and whether the hooks passed it on
// to the end of their chain.
struct ShellEventRecord {
  int code = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool passedOn = true;
};

// A program that a shell open started for real (StartPrograms): its
// argument vector, whether its streams were /dev/null, and whether it started.
struct ProgramStart {
  std::vector<std::string> command;
  bool hidden = false;
  bool started = false;
};

struct ShellOpenRecord {
  std::string verb;
  std::string target;
  std::vector<std::string> arguments;
  int show = SW_SHOWNORMAL;
};

class SimBackend final : public Backend {
 public:
  SimBackend();

  Millis Now() const override { return now_; }
  // Starts at the system's time when the backend is made and moves with the
  // virtual clock; SetLocalTime sets it.
  std::time_t WallClock() const override;
  // Runs the scripted input that falls due first on the way (one instant's
  // worth), otherwise jumps to the deadline.
  void WaitUntil(Millis deadline) override;
  // Jumps to the next scripted input and runs it; false when none is left.
  bool WaitForEvent() override;
  int ShowMessageBox(std::string_view text, std::string_view title, UINT type) override;
  bool GrabHotKey(UINT modifiers, UINT virtualKey) override;
  void UngrabHotKey(UINT modifiers, UINT virtualKey) override;
  Size ScreenSize() const override { return screen_; }
  Rect WorkArea() const override { return workArea_; }
  Point CursorPos() const override { return cursor_; }
  void CursorShapeChanged(HCURSOR cursor) override;
  // Answers from the scripted menu answers, oldest first; without one the
  // menu closes at once with nothing chosen.
  UINT TrackMenu(const Menu& menu, Point screen, HWND owner) override;
  // Records the request; a program is also started for real while
  // StartPrograms is on (off at first), documents never are.
  bool ShellOpen(std::string_view verb, std::string_view target, const std::vector<std::string>& arguments,
                 int show) override;
  void StartPrograms(bool on) { startPrograms_ = on; }
  // Called with each program started so.
  void OnProgramStarted(std::function<void(const ProgramStart&)> observer) {
    programObserver_ = std::move(observer);
  }
  // Answers from the scripted save answers, oldest first; without one the
  // dialog is cancelled at once.
  std::optional<std::string> ShowSaveDialog(const SaveDialogRequest& request) override;
  // Answers from the scripted dialog answers, oldest first; without one the
  // default button is pressed at once.
  int RunDialog(const DialogTemplate& dialog, HWND owner) override;
  bool PlaySound(std::string_view file) override;
  void WindowChanged(const WindowEvent& event) override;
  void CopyDataDelivered(const CopyDataRecord& record) override;
  bool SynthesizeKey(const KeyEvent& event) override;
  bool WatchShellEvents(bool on) override;
  bool OpenClipboard() override { return !clipboardRefused_; }
  void ClipboardChanged(const ClipboardContents& contents) override;

  // Makes the calendar time now the local date and time given (its fields
  // as std::mktime reads them, in the process's time zone).
  void SetLocalTime(const std::tm& local);

  // Every WM_COPYDATA delivered, oldest first, and an observer of each.
  const std::vector<CopyDataRecord>& CopyData() const { return copyData_; }
  void OnCopyData(std::function<void(const CopyDataRecord&)> observer) { copyDataObserver_ = std::move(observer); }

  // Every synthetic key event typed, oldest first, and an observer of each.
  const std::vector<KeyEvent>& SyntheticKeys() const { return keys_; }
  void OnSyntheticKey(std::function<void(const KeyEvent&)> observer) { keyObserver_ = std::move(observer); }

  // The shell's events: refused makes installing a shell hook fail (until
  // it is set false again); InjectShellEvent runs the hooks as the shell
  // would and records the event with its outcome.
  void RefuseShellHook(bool refused) { shellHookRefused_ = refused; }
  bool WatchingShellEvents() const { return watchingShell_; }
  ShellHookChain::Outcome InjectShellEvent(int code, WPARAM wParam, LPARAM lParam);
  const std::vector<ShellEventRecord>& ShellEvents() const { return shellEvents_; }
  void OnShellEvent(std::function<void(const ShellEventRecord&)> observer) {
    shellEventObserver_ = std::move(observer);
  }

  // The clipboard: refused makes opening it fail as if another program held
  // it. Every contents a program closed it with, oldest first, and an
  // observer of each.
  void RefuseClipboard(bool refused) { clipboardRefused_ = refused; }
  const std::vector<ClipboardContents>& Clipboards() const { return clipboards_; }
  void OnClipboard(std::function<void(const ClipboardContents&)> observer) {
    clipboardObserver_ = std::move(observer);
  }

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

  // Puts the pointer somewhere without any message, as if it had always
  // been there.
  void SetCursorPos(Point position) { cursor_ = position; }

  // The user's mouse, now: each makes the mouse messages of the action.
  void MoveMouse(Point screen);
  void PressButton(MouseButton button);
  void ReleaseButton(MouseButton button);
  void TurnWheel(int delta);

  // Schedules an action of the user (one of the above, a hotkey press, or
  // anything a script does) at virtual time at, which runs when the clock
  // gets there while the desktop waits; actions of one instant run in the
  // order they were scheduled, and one scheduled in the past runs at the
  // next wait.
  void ScheduleInput(Millis at, std::function<void()> action);
  bool InputPending() const { return !inputs_.empty(); }
  // Forgets the scheduled actions that have not run and the menu answers
  // not used (a run that ends before its script does).
  void DropInput() {
    inputs_.clear();
    menuAnswers_.clear();
  }

  // Queues the answer for the next menu, and what the menus were.
  void ScriptMenuAnswer(MenuAnswer answer) { menuAnswers_.push_back(std::move(answer)); }
  const std::vector<MenuRecord>& Menus() const { return menus_; }
  // Called with each menu once it has closed.
  void OnMenu(std::function<void(const MenuRecord&)> observer) { menuObserver_ = std::move(observer); }

  // Queues the answer for the next save dialog, and what the dialogs were,
  // oldest first, with an observer of each once it has closed.
  void ScriptDialogAnswer(DialogAnswer answer) { dialogAnswers_.push_back(std::move(answer)); }
  const std::vector<DialogRecord>& Dialogs() const { return dialogs_; }
  void OnDialog(std::function<void(const DialogRecord&)> observer) { dialogObserver_ = std::move(observer); }

  void ScriptSaveAnswer(SaveDialogAnswer answer) { saveAnswers_.push_back(std::move(answer)); }
  const std::vector<SaveDialogRecord>& SaveDialogs() const { return saveDialogs_; }
  void OnSaveDialog(std::function<void(const SaveDialogRecord&)> observer) { saveObserver_ = std::move(observer); }


  // Every shell open asked for, oldest first, and an observer of each.
  const std::vector<ShellOpenRecord>& ShellOpens() const { return shellOpens_; }
  void OnShellOpen(std::function<void(const ShellOpenRecord&)> observer) {
    shellObserver_ = std::move(observer);
  }

  // Every cursor shape set, oldest first, and an observer of each change.
  const std::vector<HCURSOR>& CursorShapes() const { return cursorShapes_; }
  void OnCursorShape(std::function<void(HCURSOR)> observer) { cursorObserver_ = std::move(observer); }

  // Every sound file played, oldest first, and an observer called with each.
  const std::vector<std::string>& Sounds() const { return sounds_; }
  void OnSound(std::function<void(const std::string&)> observer) { soundObserver_ = std::move(observer); }

  // Tells observer the new time each time the clock moves on (a wait for a
  // timer, a Sleep, RunFor), before anything runs at that time: a host that
  // keeps the clock to real time sleeps there, so every step of the
  // plug-in's own waits (an animation's frames) is paced, not only the loop.
  void OnClockMoved(std::function<void(Millis)> observer) { clockObserver_ = std::move(observer); }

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
  // Sets the clock forward and tells the clock observer.
  void MoveClock(Millis to);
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
  std::multimap<Millis, std::function<void()>> inputs_;
  std::deque<MenuAnswer> menuAnswers_;
  std::vector<MenuRecord> menus_;
  std::function<void(const MenuRecord&)> menuObserver_;
  std::deque<SaveDialogAnswer> saveAnswers_;
  std::deque<DialogAnswer> dialogAnswers_;
  std::vector<DialogRecord> dialogs_;
  std::function<void(const DialogRecord&)> dialogObserver_;
  std::vector<SaveDialogRecord> saveDialogs_;
  std::function<void(const SaveDialogRecord&)> saveObserver_;
  std::vector<ShellOpenRecord> shellOpens_;
  bool startPrograms_ = false;
  std::function<void(const ProgramStart&)> programObserver_;
  std::function<void(const ShellOpenRecord&)> shellObserver_;
  std::vector<HCURSOR> cursorShapes_;
  std::function<void(HCURSOR)> cursorObserver_;
  std::vector<std::string> sounds_;
  std::function<void(const std::string&)> soundObserver_;
  std::function<void(Millis)> clockObserver_;
  std::vector<WindowEvent> windowEvents_;
  std::function<void(const WindowEvent&)> windowObserver_;
  // The calendar time at virtual time 0.
  std::time_t wallStart_;
  std::vector<CopyDataRecord> copyData_;
  std::function<void(const CopyDataRecord&)> copyDataObserver_;
  std::vector<KeyEvent> keys_;
  std::function<void(const KeyEvent&)> keyObserver_;
  bool shellHookRefused_ = false;
  bool watchingShell_ = false;
  std::vector<ShellEventRecord> shellEvents_;
  std::function<void(const ShellEventRecord&)> shellEventObserver_;
  bool clipboardRefused_ = false;
  std::vector<ClipboardContents> clipboards_;
  std::function<void(const ClipboardContents&)> clipboardObserver_;
};

}  // namespace desktop
