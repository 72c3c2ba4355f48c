/*
 * Plays the desktop without a real one: time is a number that moves when something waits, input is
 * a schedule of actions, and the answers to menus, dialogs and message boxes come from queues
 * filled beforehand. What the program does is appended to a record and then shown to an observer,
 * if one is set. Menus and dialogs let simulated time run up to the moment of their answer, so
 * other work can happen while they are open. The taskbar is an ordinary window of the desktop, and
 * its place determines the work area.
 */
#include "platform/desktop/SimBackend.h"

#include <algorithm>
#include <ctime>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/HotKeyTable.h"
#include "platform/desktop/InputEvents.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Shell.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowPos.h"

namespace desktop {
namespace {

// The taskbar's own colour, drawn whenever it is asked to paint.
constexpr std::uint32_t kTaskbarPixel = 0xFF1F2A36;

LRESULT TaskbarProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  const bool draws =
      message == WM_ERASEBKGND || message == WM_PAINT || message == WM_PRINT || message == WM_PRINTCLIENT;
  // wParam is read as a surface just for the four drawing messages; in other messages it means
  // something else.
  if (draws && SurfaceFromWParam(wParam) != nullptr) SurfaceFromWParam(wParam)->Fill(kTaskbarPixel);
  return draws ? 1 : 0;
}

}  // namespace

// Returns the bar first, then the area left for windows. A 1920x1080 screen with a bottom bar of
// 40 gives {0, 1040, 1920, 1080} and {0, 0, 1920, 1040}. Bottom is handled after the switch so
// that each path returns a value.
std::pair<Rect, Rect> TaskbarLayout(Size screen, ScreenEdge edge, int thickness) {
  const int w = screen.width;
  const int h = screen.height;
  switch (edge) {
    case ScreenEdge::Left:
      return {{0, 0, thickness, h}, {thickness, 0, w, h}};
    case ScreenEdge::Top:
      return {{0, 0, w, thickness}, {0, thickness, w, h}};
    case ScreenEdge::Right:
      return {{w - thickness, 0, w, h}, {0, 0, w - thickness, h}};
    case ScreenEdge::Bottom:
      break;
  }
  return {{0, h - thickness, w, h}, {0, 0, w, h - thickness}};
}

SimBackend::SimBackend() : wallStart_(std::time(nullptr)) {}

// Simulated milliseconds count as whole seconds: at 2500 the clock shows the start plus 2.
std::time_t SimBackend::WallClock() const { return wallStart_ + static_cast<std::time_t>(now_.load() / 1000); }

void SimBackend::SetLocalTime(const std::tm& local) {
  std::tm copy = local;
  // A negative value lets mktime work out whether daylight saving time applies. It may also
  // rewrite its argument, hence the copy.
  copy.tm_isdst = -1;
  // The time already elapsed is subtracted because WallClock adds it back; the clock thus shows
  // the given time now, not at the simulated start.
  wallStart_ = std::mktime(&copy) - static_cast<std::time_t>(now_.load() / 1000);
}

void SimBackend::CopyDataDelivered(const CopyDataRecord& record) {
  copyData_.push_back(record);
  if (copyDataObserver_) copyDataObserver_(copyData_.back());
}

bool SimBackend::SynthesizeKey(const KeyEvent& event) {
  keys_.push_back(event);
  if (keyObserver_) keyObserver_(keys_.back());
  return true;
}

bool SimBackend::WatchShellEvents(bool on) {
  // Refusal applies just to turning the watch on; SetWindowsHookEx then returns kNoHook.
  if (on && shellHookRefused_) return false;
  watchingShell_ = on;
  return true;
}

ShellHookChain::Outcome SimBackend::InjectShellEvent(int code, WPARAM wParam, LPARAM lParam) {
  const ShellHookChain::Outcome outcome = input::ShellEvent(code, wParam, lParam);
  // Recorded after the hooks have run, since the record includes whether they passed the event on.
  shellEvents_.push_back({code, wParam, lParam, outcome.passedOn});
  if (shellEventObserver_) shellEventObserver_(shellEvents_.back());
  return outcome;
}

void SimBackend::ClipboardChanged(const ClipboardContents& contents) {
  clipboards_.push_back(contents);
  if (clipboardObserver_) clipboardObserver_(clipboards_.back());
}

// Runs at most one input and may return before the deadline: with input due at 300 and a deadline
// of 500, the clock stops at 300. A caller that needs the full wait has to call again. A deadline
// in the past leaves the clock alone.
void SimBackend::WaitUntil(Millis deadline) {
  if (!inputs_.empty() && inputs_.begin()->first <= deadline) {
    WaitForEvent();
    return;
  }
  if (deadline > now_.load()) MoveClock(deadline);
}

bool SimBackend::WaitForEvent() {
  if (inputs_.empty()) return false;
  const auto next = inputs_.begin();
  // Overdue input runs at the present time; the clock is not turned back for it.
  if (next->first > now_.load()) MoveClock(next->first);
  // The action is moved out and its entry erased before it runs, so an action that schedules input
  // or waits itself does not meet its own entry again.
  const std::function<void()> action = std::move(next->second);
  inputs_.erase(next);
  action();
  return true;
}

void SimBackend::MoveClock(Millis to) {
  now_ = to;
  if (clockObserver_) clockObserver_(to);
}

void SimBackend::ScheduleInput(Millis at, std::function<void()> action) { inputs_.emplace(at, std::move(action)); }

void SimBackend::MoveMouse(Point screen) {
  cursor_ = screen;
  input::MouseMoved(screen);
}

void SimBackend::PressButton(MouseButton button) { input::ButtonChanged(button, true); }

void SimBackend::ReleaseButton(MouseButton button) { input::ButtonChanged(button, false); }

void SimBackend::TurnWheel(int delta) { input::WheelTurned(delta); }

void SimBackend::CursorShapeChanged(HCURSOR cursor) {
  cursorShapes_.push_back(cursor);
  if (cursorObserver_) cursorObserver_(cursor);
}

UINT SimBackend::TrackMenu(const Menu& menu, Point screen, HWND owner) {
  MenuAnswer answer;
  // Without a scripted answer the menu is answered at once, as the time is not later than now.
  answer.at = now_;
  if (!menuAnswers_.empty()) {
    answer = menuAnswers_.front();
    menuAnswers_.pop_front();
  }
  // The answer's time is absolute and RunFor takes a span: at 1000, an answer for 1500 runs 500
  // milliseconds. The id is looked up after that, against the menu as it is then.
  if (answer.at > now_) RunFor(answer.at - now_);
  UINT chosen = 0;
  switch (answer.kind) {
    case MenuAnswer::Kind::Path:
      chosen = menu.IdForPath(answer.path);
      break;
    case MenuAnswer::Kind::Id:
      chosen = menu.IdIfChoosable(answer.id);
      break;
    case MenuAnswer::Kind::None:
      break;
  }
  menus_.push_back({menu, screen, owner, chosen});
  if (menuObserver_) menuObserver_(menus_.back());
  return chosen;
}

bool SimBackend::ShellOpen(std::string_view verb, std::string_view target, const std::vector<std::string>& arguments,
                           int show) {
  shellOpens_.push_back({std::string(verb), std::string(target), arguments, show});
  if (shellObserver_) shellObserver_(shellOpens_.back());
  const std::vector<std::string> command = ShellOpenCommand(target, arguments);
  // The request is already on record at this point. Documents and links count as opened without
  // starting anything, and so do programs unless startPrograms_ is set.
  if (!startPrograms_ || command.front() == "xdg-open") return true;
  const ProgramStart start{command, show == SW_HIDE, SpawnDetached(command, show == SW_HIDE)};
  if (programObserver_) programObserver_(start);
  return start.started;
}

int SimBackend::RunDialog(const DialogTemplate& dialog, HWND owner) {
  DialogAnswer answer;
  answer.at = now_;
  if (!dialogAnswers_.empty()) {
    answer = dialogAnswers_.front();
    dialogAnswers_.pop_front();
  }
  if (answer.at > now_) RunFor(answer.at - now_);
  // An answer without a label presses the dialog's default button, which also covers the case that
  // nothing was scripted.
  const int pressed = answer.label.empty() ? dialog.defaultButton : PressedButton(dialog, answer.label);
  dialogs_.push_back({dialog, owner, pressed});
  if (dialogObserver_) dialogObserver_(dialogs_.back());
  return pressed;
}

std::optional<std::string> SimBackend::ShowSaveDialog(const SaveDialogRequest& request) {
  SaveDialogAnswer answer;
  answer.at = now_;
  if (!saveAnswers_.empty()) {
    answer = saveAnswers_.front();
    saveAnswers_.pop_front();
  }
  if (answer.at > now_) RunFor(answer.at - now_);
  saveDialogs_.push_back({request, answer.path});
  if (saveObserver_) saveObserver_(saveDialogs_.back());
  return answer.path;
}

int SimBackend::ShowMessageBox(std::string_view text, std::string_view title, UINT type) {
  // The lock covers the queue of answers, the record and the observer's call, so an observer must
  // not wait for another thread that needs this mutex.
  const std::lock_guard lock(messageBoxMutex_);
  int answer = DefaultAnswer(type);
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  messageBoxes_.push_back({std::string(text), std::string(title), type, answer});
  if (observer_) observer_(messageBoxes_.back());
  return answer;
}

std::vector<MessageBoxRecord> SimBackend::MessageBoxes() const {
  // The lock ends with the return, so the caller gets a copy and not a reference to a list that
  // may still grow.
  const std::lock_guard lock(messageBoxMutex_);
  return messageBoxes_;
}

void SimBackend::ClearMessageBoxes() {
  const std::lock_guard lock(messageBoxMutex_);
  messageBoxes_.clear();
}

void SimBackend::ScriptMessageBoxAnswer(int answer) {
  const std::lock_guard lock(messageBoxMutex_);
  answers_.push_back(answer);
}

void SimBackend::OnMessageBox(std::function<void(const MessageBoxRecord&)> observer) {
  const std::lock_guard lock(messageBoxMutex_);
  observer_ = std::move(observer);
}

bool SimBackend::GrabHotKey(UINT modifiers, UINT virtualKey) {
  return !reserved_.contains({modifiers, virtualKey});
}

// Nothing to undo, because GrabHotKey merely checks the reserved combinations and keeps no note of
// a grab.
void SimBackend::UngrabHotKey(UINT, UINT) {}

bool SimBackend::PressHotKey(UINT modifiers, UINT virtualKey) { return PostHotKey(modifiers, virtualKey); }

}  // namespace desktop

namespace desktop {

bool SimBackend::PlaySound(std::string_view file) {
  sounds_.emplace_back(file);
  if (soundObserver_) soundObserver_(sounds_.back());
  return true;
}

void SimBackend::WindowChanged(const WindowEvent& event) {
  windowEvents_.push_back(event);
  if (windowObserver_) windowObserver_(event);
}

void SimBackend::SetScreen(int width, int height) {
  screen_ = {width, height};
  workArea_ = {0, 0, width, height};
  // Placing the bar again with its stored edge and thickness fits it to the new size and takes its
  // strip off the work area, which was just set to the full screen.
  if (IsWindow(taskbar_)) PlaceTaskbar(taskbarEdge_, taskbarThickness_);
}

HWND SimBackend::PlaceTaskbar(ScreenEdge edge, int thickness) {
  taskbarEdge_ = edge;
  taskbarThickness_ = thickness;
  const auto [bar, work] = TaskbarLayout(screen_, edge, thickness);
  // The window is created once and moved on later calls, so its handle stays the same while it
  // lives.
  if (!IsWindow(taskbar_)) {
    CreateParams params;
    params.className = "Shell_TrayWnd";
    params.style = WS_POPUP;
    params.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    params.rect = bar;
    params.proc = TaskbarProc;
    taskbar_ = CreateWindowEx(params);
  }
  SetWindowPos(taskbar_, HWND_TOPMOST, bar.left, bar.top, bar.Width(), bar.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  workArea_ = work;
  return taskbar_;
}

void SimBackend::RemoveTaskbar() {
  // The bar may have been destroyed by other means, so the handle is checked, and the full work
  // area is restored either way.
  if (IsWindow(taskbar_)) DestroyWindow(taskbar_);
  taskbar_ = kNoWindow;
  workArea_ = {0, 0, screen_.width, screen_.height};
}

}  // namespace desktop
