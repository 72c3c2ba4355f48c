/*
 * Turns pointer moves, button changes and wheel turns into queued messages, and keeps capture,
 * hover and leave tracking and double-click state in the desktop's InputState. Each event picks
 * its target, updates the tracking through FollowPointer and posts a message carrying a snapshot
 * of the buttons. Later Retrieved runs the activation and cursor steps for that message and
 * Deliver sends it; during both, GetKeyState answers from the snapshot instead of the live
 * buttons.
 */
#include "platform/desktop/Input.h"

#include <cstdlib>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/InputEvents.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/System.h"
#include "platform/desktop/Timer.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowClass.h"
#include "platform/desktop/WindowPos.h"

namespace desktop {
namespace {

// The timer behind a hover request, on the tracked window.
constexpr std::uintptr_t kHoverTimerId = 0xFFFF'F001;

InputState& State() { return Desktop::Instance().Input(); }

struct ButtonFacts {
  MouseButton button;
  UINT flag;
  int virtualKey;
  UINT down;
  UINT up;
  UINT doubleClick;
};

constexpr ButtonFacts kButtons[] = {
    {MouseButton::Left, MK_LBUTTON, VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {MouseButton::Right, MK_RBUTTON, VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
    {MouseButton::Middle, MK_MBUTTON, VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
};

const ButtonFacts& FactsOf(MouseButton button) {
  for (const ButtonFacts& facts : kButtons) {
    if (facts.button == button) return facts;
  }
  // A button not in the table is treated as the left one.
  return kButtons[0];
}

bool IsPress(UINT message) {
  for (const ButtonFacts& facts : kButtons) {
    if (message == facts.down || message == facts.doubleClick) return true;
  }
  return false;
}

HWND TopLevelOf(HWND hwnd) {
  while (GetParent(hwnd) != kNoWindow) hwnd = GetParent(hwnd);
  return hwnd;
}

// Whether the screen point lies in the window's rectangle and shape.
bool Holds(HWND hwnd, Point screen) {
  const Rect r = GetWindowRect(hwnd);
  if (!r.Contains(screen)) return false;
  WindowData* w = Desktop::Instance().Windows().Find(hwnd);
  // The shape is in the window's own coordinates, hence the subtraction.
  return !w->shape || w->shape->Contains(screen.x - r.left, screen.y - r.top);
}

// The innermost visible child of hwnd holding the point, or hwnd.
HWND Innermost(HWND hwnd, Point screen) {
  for (;;) {
    const std::vector<HWND> children = GetChildren(hwnd);
    HWND found = kNoWindow;
    // Children are tried from last to first, so the later one wins where two overlap; each round
    // of the outer loop goes one level deeper.
    for (auto it = children.rbegin(); it != children.rend() && found == kNoWindow; ++it) {
      if (IsWindowVisible(*it) && Holds(*it, screen)) found = *it;
    }
    if (found == kNoWindow) return hwnd;
    hwnd = found;
  }
}

// Where mouse input at the point goes now.
HWND InputTarget(Point screen) {
  const HWND capture = GetCapture();
  // A captured window gets the input even when the pointer is over another one.
  return capture != kNoWindow ? capture : WindowFromPoint(screen);
}

Point ClientPoint(HWND hwnd, Point screen) {
  ScreenToClient(hwnd, screen);
  return screen;
}

void StopTracking() {
  InputState& state = State();
  if (state.tracked != kNoWindow) KillTimer(state.tracked, kHoverTimerId);
  state.tracked = kNoWindow;
  state.trackFlags = 0;
}

void HoverDue(HWND hwnd, UINT, std::uintptr_t id, std::uint32_t) {
  // Timers repeat, so this one is stopped at its first tick: one request gives one hover.
  KillTimer(hwnd, id);
  InputState& state = State();
  if (state.tracked != hwnd) return;
  state.trackFlags &= ~TME_HOVER;
  PostMessage(hwnd, WM_MOUSEHOVER, state.buttons, PointToLParam(ClientPoint(hwnd, GetCursorPos())));
  // A leave request still pending keeps the window tracked.
  if (state.trackFlags == 0) state.tracked = kNoWindow;
}

void StartHoverTimer(HWND hwnd) { SetTimer(hwnd, kHoverTimerId, kHoverTime, HoverDue); }

// The pointer is now over target (or the capture holds it): a tracked
// window it left gets its leave, a tracked window it stays over starts its
// rest anew.
void FollowPointer(HWND target) {
  InputState& state = State();
  state.under = target;
  if (state.tracked == kNoWindow) return;
  if (target == state.tracked) {
    if ((state.trackFlags & TME_HOVER) != 0) StartHoverTimer(state.tracked);
    return;
  }
  // A window holding the capture does not count as left; ReleaseCapture runs this check again once
  // the capture is gone.
  if (state.capture == state.tracked) return;
  // Handle and flag are saved because StopTracking clears both.
  const HWND left = state.tracked;
  const bool wantsLeave = (state.trackFlags & TME_LEAVE) != 0;
  StopTracking();
  if (wantsLeave) PostMessage(left, WM_MOUSELEAVE);
}

void PostInput(HWND target, UINT message, WPARAM wParam, LPARAM lParam, Point screen) {
  QueuedMessage queued{target, message, wParam, lParam};
  queued.input = true;
  queued.point = screen;
  // The buttons may change again before the message is handled, so their state is stored with it.
  queued.buttons = State().buttons;
  Desktop::Instance().Queue().Post(queued);
}

// The press message for target: a double click when its class asks for
// them and the last press of the button was on it, close in time and place.
UINT PressMessage(HWND target, const ButtonFacts& facts, Point screen) {
  InputState& state = State();
  const Millis now = Desktop::Instance().CurrentBackend().Now();
  const auto& last = state.lastPress;
  // The allowed area is centred on the last press: a width of 4 lets the pointer move 2 pixels
  // either way.
  const int halfWidth = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
  const int halfHeight = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  const bool doubled = (GetClassStyle(target) & CS_DBLCLKS) != 0 && last && last->hwnd == target &&
                       last->button == facts.button && now - last->at <= kDoubleClickTime &&
                       std::abs(screen.x - last->point.x) <= halfWidth &&
                       std::abs(screen.y - last->point.y) <= halfHeight;
  if (doubled) {
    // Forgetting the press makes a third quick click a plain press again, so the sequence runs
    // down, double, down.
    state.lastPress.reset();
    return facts.doubleClick;
  }
  state.lastPress = InputState::Press{target, facts.button, now, screen};
  return facts.down;
}

// Restores the key state of the message handled before, however the
// handler ends.
class MessageButtons {
 public:
  explicit MessageButtons(UINT buttons) : saved_(State().messageButtons) { State().messageButtons = buttons; }
  ~MessageButtons() { State().messageButtons = saved_; }
  MessageButtons(const MessageButtons&) = delete;
  MessageButtons& operator=(const MessageButtons&) = delete;

 private:
  // Empty when no input message was being handled; restoring that sends GetKeyState back to the
  // live buttons. In nested handling it holds the outer message's buttons.
  std::optional<UINT> saved_;
};

}  // namespace

HWND SetCapture(HWND hwnd) {
  const HWND old = GetCapture();
  // A handle that is not a live window clears the capture.
  State().capture = IsWindow(hwnd) ? hwnd : kNoWindow;
  return old;
}

bool ReleaseCapture() {
  InputState& state = State();
  if (state.capture == kNoWindow) return true;
  const HWND old = state.capture;
  // Cleared before the message goes out, so a handler that calls GetCapture no longer finds itself
  // there.
  state.capture = kNoWindow;
  if (IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  // The window under the pointer counts again, so a tracked window that the pointer left during
  // the capture gets its leave now.
  FollowPointer(WindowFromPoint(GetCursorPos()));
  return true;
}

HWND GetCapture() {
  const HWND capture = State().capture;
  return IsWindow(capture) ? capture : kNoWindow;
}

std::int16_t GetKeyState(int virtualKey) {
  const InputState& state = State();
  const UINT buttons = state.messageButtons.value_or(state.buttons);
  for (const ButtonFacts& facts : kButtons) {
    // The high bit marks a held button, so the result is negative while it is down.
    if (facts.virtualKey == virtualKey) return (buttons & facts.flag) != 0 ? std::int16_t(-0x8000) : 0;
  }
  return 0;
}

bool TrackMouseEvent(HWND hwnd, UINT flags) {
  if (!IsWindow(hwnd)) return false;
  InputState& state = State();
  if ((flags & TME_CANCEL) != 0) {
    if (state.tracked == hwnd) {
      // Only the requests named in flags are dropped: cancelling the hover keeps a pending leave.
      state.trackFlags &= ~flags;
      if ((state.trackFlags & TME_HOVER) == 0) KillTimer(hwnd, kHoverTimerId);
      if ((state.trackFlags & (TME_HOVER | TME_LEAVE)) == 0) StopTracking();
    }
    return true;
  }
  // One window is tracked at a time; a request for another replaces it without posting a leave.
  if (state.tracked != hwnd) StopTracking();
  const HWND under = InputTarget(GetCursorPos());
  // The pointer is already elsewhere, so the leave is posted at once instead of waiting for a
  // departure that would not come.
  if (under != hwnd && (flags & TME_LEAVE) != 0) {
    PostMessage(hwnd, WM_MOUSELEAVE);
    flags &= ~TME_LEAVE;
  }
  if (under != hwnd) flags &= ~TME_HOVER;
  if ((flags & (TME_HOVER | TME_LEAVE)) == 0) return true;
  state.tracked = hwnd;
  // Added to what is pending, so a hover request does not cancel an earlier leave request.
  state.trackFlags |= flags & (TME_HOVER | TME_LEAVE);
  if ((flags & TME_HOVER) != 0) StartHoverTimer(hwnd);
  return true;
}

bool ScreenToClient(HWND hwnd, Point& point) {
  if (!IsWindow(hwnd)) return false;
  const Rect r = GetWindowRect(hwnd);
  point = {point.x - r.left, point.y - r.top};
  return true;
}

bool ClientToScreen(HWND hwnd, Point& point) {
  if (!IsWindow(hwnd)) return false;
  const Rect r = GetWindowRect(hwnd);
  point = {point.x + r.left, point.y + r.top};
  return true;
}

HWND WindowFromPoint(Point screen) {
  const std::vector<HWND>& zOrder = Desktop::Instance().Windows().ZOrder();
  // The z-order runs from bottom to top, so walking it backwards finds the topmost window first.
  for (auto it = zOrder.rbegin(); it != zOrder.rend(); ++it) {
    if (IsWindowVisible(*it) && !IsIconic(*it) && Holds(*it, screen)) return Innermost(*it, screen);
  }
  return kNoWindow;
}

}  // namespace desktop

namespace desktop::input {

void MouseMoved(Point screen) {
  const HWND target = InputTarget(screen);
  // This comes before the test for no target, so moving off every window still produces the leave.
  FollowPointer(target);
  if (target == kNoWindow) return;
  PostInput(target, WM_MOUSEMOVE, State().buttons, PointToLParam(ClientPoint(target, screen)), screen);
}

void ButtonChanged(MouseButton button, bool down) {
  const ButtonFacts& facts = FactsOf(button);
  InputState& state = State();
  // Updated before posting, so a press message includes its own button and a release does not.
  // With left held, pressing right reports both; releasing left then reports right alone.
  state.buttons = down ? (state.buttons | facts.flag) : (state.buttons & ~facts.flag);
  const Point screen = GetCursorPos();
  const HWND target = InputTarget(screen);
  FollowPointer(target);
  if (target == kNoWindow) return;
  const UINT message = down ? PressMessage(target, facts, screen) : facts.up;
  PostInput(target, message, state.buttons, PointToLParam(ClientPoint(target, screen)), screen);
}

void WheelTurned(int delta) {
  const Point screen = GetCursorPos();
  const HWND target = InputTarget(screen);
  FollowPointer(target);
  if (target == kNoWindow) return;
  // Unlike moves and buttons, the wheel carries its position in screen coordinates.
  PostInput(target, WM_MOUSEWHEEL, MakeWParam(State().buttons, static_cast<UINT>(delta)), PointToLParam(screen),
            screen);
}

void Retrieved(const QueuedMessage& message) {
  if (!message.input) return;
  const MessageButtons keys(message.buttons);
  if (IsPress(message.message)) {
    const HWND top = TopLevelOf(message.hwnd);
    const LRESULT activate =
        SendMessage(message.hwnd, WM_MOUSEACTIVATE, static_cast<WPARAM>(top), MakeLParam(HTCLIENT, message.message));
    // Any answer but MA_NOACTIVATE brings the top-level window to the foreground, before the press
    // itself is delivered.
    if (activate != MA_NOACTIVATE && GetForegroundWindow() != top) {
      SetForegroundWindow(top);
    }
  }
  // The handlers run above may have taken the capture or destroyed the window, so both are checked
  // afresh.
  if (GetCapture() == kNoWindow && IsWindow(message.hwnd)) {
    SendMessage(message.hwnd, WM_SETCURSOR, static_cast<WPARAM>(message.hwnd), MakeLParam(HTCLIENT, message.message));
  }
}

LRESULT Deliver(const QueuedMessage& message) {
  // Other messages leave the button snapshot alone, so one sent while input is being handled still
  // sees that input's buttons.
  if (!message.input) return SendMessage(message.hwnd, message.message, message.wParam, message.lParam);
  const MessageButtons keys(message.buttons);
  return SendMessage(message.hwnd, message.message, message.wParam, message.lParam);
}

void WindowHidden(HWND hwnd) {
  InputState& state = State();
  // The capture must go first, or FollowPointer would take the window as not left and post no
  // leave.
  if (state.capture == hwnd) state.capture = kNoWindow;
  // WindowFromPoint passes over invisible windows, so the window must already be marked hidden or
  // it could be found again.
  if (state.tracked == hwnd || state.under == hwnd) FollowPointer(WindowFromPoint(GetCursorPos()));
}

void WindowDestroyed(HWND hwnd) {
  InputState& state = State();
  if (state.capture == hwnd) state.capture = kNoWindow;
  // Tracking simply ends here, with its hover timer stopped and no leave posted to the dying
  // window.
  if (state.tracked == hwnd) StopTracking();
  if (state.under == hwnd) state.under = kNoWindow;
  if (state.lastPress && state.lastPress->hwnd == hwnd) state.lastPress.reset();
}

}  // namespace desktop::input
