/*
 * Runs a popup window from placement to hiding and turns pointer input into events. Messages enter
 * through WindowProc, which finds their handler in kMessageTable. Place works out where and how to
 * appear and posts UM_RUN_SHOW, whose handler calls Show; the stay timer or HideAndRestoreFocus
 * later leads to Hide. Slides run in a loop that returns only when they are finished, and Publish
 * records each change of state in state_ and in window properties. The answers of the notify
 * window decide whether a press may drag and which cursor is set. Create has to succeed before
 * Place, which works on hwnd_.
 */
#include "popup/CPopup.h"

#include <algorithm>
#include <limits>

#include "platform/desktop/Appearance.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/System.h"
#include "platform/desktop/Timer.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowClass.h"
#include "platform/desktop/WindowPos.h"
#include "platform/gfx/DeviceContext.h"
#include "popup/DragDetect.h"
#include "popup/PopupProperties.h"

namespace tb {

using namespace desktop;

namespace {

// Where the last mouse move was seen, for every popup of the process.
gfx::Point& LastSeen() {
  // The start value lies outside the client area, so a first move inside it is not taken for a
  // repeat.
  static gfx::Point lastSeen{-1, -1};
  return lastSeen;
}

// The pause between two steps of a slide.
constexpr Millis kSlideStepPause = 10;

// A duration from the skin; a negative one counts as none.
Millis Duration(int milliseconds) { return static_cast<Millis>(std::max(milliseconds, 0)); }

bool Vertical(RevealAnimation animation) {
  return animation == RevealAnimation::FromTop || animation == RevealAnimation::FromBottom;
}

// The AW_ flags that describe a slide to observers: the direction the
// window grows in.
UINT SlideFlags(RevealAnimation animation) {
  // A window revealed from the top grows downwards, the positive vertical direction. Slide passes
  // the same direction when hiding and only adds AW_HIDE.
  switch (animation) {
    case RevealAnimation::FromTop:
      return AW_SLIDE | AW_VER_POSITIVE;
    case RevealAnimation::FromBottom:
      return AW_SLIDE | AW_VER_NEGATIVE;
    case RevealAnimation::FromLeft:
      return AW_SLIDE | AW_HOR_POSITIVE;
    case RevealAnimation::FromRight:
      return AW_SLIDE | AW_HOR_NEGATIVE;
    case RevealAnimation::Blend:
      break;
  }
  return AW_BLEND;
}

}  // namespace

// WindowProc stops at the first matching row, so a second row for the same message would have no
// effect.
const CPopup::Entry CPopup::kMessageTable[] = {
    {WM_CREATE, &CPopup::OnCreate},
    {WM_PAINT, &CPopup::OnPaint},
    {WM_ERASEBKGND, &CPopup::OnEraseBackground},
    {WM_PRINT, &CPopup::OnPrint},
    {WM_PRINTCLIENT, &CPopup::OnPrint},
    {WM_TIMER, &CPopup::OnTimer},
    {UM_RUN_SHOW, &CPopup::OnRunShow},
    {WM_MOUSEMOVE, &CPopup::OnMouseMove},
    {WM_LBUTTONDOWN, &CPopup::OnLeftButtonDown},
    {WM_LBUTTONUP, &CPopup::OnLeftButtonUp},
    {WM_RBUTTONUP, &CPopup::OnRightButtonUp},
    {WM_MBUTTONUP, &CPopup::OnMiddleButtonUp},
    {WM_MOUSEWHEEL, &CPopup::OnMouseWheel},
    {WM_SETCURSOR, &CPopup::OnSetCursor},
    {WM_MOUSEHOVER, &CPopup::OnMouseHover},
    {WM_MOUSELEAVE, &CPopup::OnMouseLeave},
};

gfx::Point CPopup::LastMousePosition() { return LastSeen(); }

void CPopup::ResetLastMousePosition() { LastSeen() = {-1, -1}; }

// Without topmost, SWP_NOZORDER makes SetWindowPos ignore insertAfter_, so kNoWindow never acts as
// a stacking position.
CPopup::CPopup(bool tooltipsEnabled, bool topmost)
    : tooltipsEnabled_(tooltipsEnabled),
      insertAfter_(topmost ? HWND_TOPMOST : kNoWindow),
      extraFlags_(topmost ? 0 : SWP_NOZORDER) {}

CPopup::~CPopup() {
  picture_.Clear();
  if (hwnd_ == kNoWindow) return;
  SetWindowRgn(hwnd_, std::nullopt, false);
  // The window procedure captured this, so the window has to go while the object still exists.
  DestroyWindow(hwnd_);
}

bool CPopup::Create(HWND notifyWindow) {
  // Stored before the early return, so a second call on an existing window just redirects the
  // events.
  notifyWindow_ = notifyWindow;
  if (hwnd_ != kNoWindow) return true;
  if (!IsClassRegistered(kClassName))
    RegisterClass({kClassName, CS_DBLCLKS | CS_SAVEBITS, LoadCursor(IDC_ARROW)});
  CreateParams params;
  params.className = kClassName;
  params.title = kTitle;
  params.style = WS_POPUP;
  params.exStyle = insertAfter_ == HWND_TOPMOST ? WS_EX_TOPMOST | WS_EX_TOOLWINDOW : 0;
  // hwnd_ is not taken from the result of CreateWindowEx: WindowProc sets it when WM_CREATE
  // arrives during that call, and the lines after the call rely on it.
  params.proc = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(hwnd, message, wParam, lParam);
  };
  if (CreateWindowEx(params) == kNoWindow) {
    // WM_CREATE may have set hwnd_ before the creation failed, so it is cleared again.
    hwnd_ = kNoWindow;
    return false;
  }
  SetClassStyle(hwnd_, GetClassStyle(hwnd_) | CS_DROPSHADOW);
  return true;
}

void CPopup::SetImage(const CMyPicture& image, std::optional<gfx::Region> shape,
                      gfx::Colour transparentColour) {
  picture_ = image;
  transparentColour_ = transparentColour;
  const bool hadShape = hasShape_;
  hasShape_ = shape.has_value();
  // Removing a shape redraws the window; where there is none to remove,
  // nothing is drawn here: the caller shows the new picture next (Place
  // redraws a shown popup, a refresh redraws it at once), so it is painted
  // once, not twice.
  if (hasShape_ || hadShape) SetWindowRgn(hwnd_, std::move(shape), !hasShape_);
}

void CPopup::SetOrigin(gfx::Point origin) {
  hasOrigin_ = true;
  origin_ = origin;
}

void CPopup::SetPosition(std::string_view text) {
  hasOrigin_ = false;
  positionText_ = text;
}

void CPopup::Place() {
  // This overwrites what SetBlend and SetTransparency stored, and the values stay until those are
  // called again. A later showing without a shape therefore needs both set anew.
  if (hasShape_) {
    blend_ = true;
    transparency_ = 255;
  }
  // A timer left from the previous showing must not hide the popup during this one. The Shown case
  // below or the end of Show starts it again.
  KillTimer(hwnd_, kStayTimer);
  const TaskbarDetection taskbar = DetectTaskbar();
  taskbarEdgeFlags_ = taskbar.flags;
  taskbarEdge_ = taskbar.edge;
  workArea_ = taskbar.workArea;
  workAreaWidth_ = workArea_.Width();
  workAreaHeight_ = workArea_.Height();
  screenWidth_ = taskbar.screen.width;
  screenHeight_ = taskbar.screen.height;
  ReassertZOrder();

  const gfx::Size size{picture_.Width(), picture_.Height()};
  // A null origin leaves the choice to the position text.
  const Placement placement =
      ChoosePlacement(hasOrigin_ ? &origin_ : nullptr, positionText_, taskbarEdge_, workArea_, size);
  left_ = placement.topLeft.x;
  top_ = placement.topLeft.y;
  bottom_ = top_ + size.height;
  right_ = left_ + size.width;
  paintAnchor_ = placement.anchor;
  revealAnimation_ = placement.animation;
  // The animation and anchor from the placement count only for slides; a blend replaces both.
  if (blend_) {
    revealAnimation_ = RevealAnimation::Blend;
    paintAnchor_ = PaintAnchor::ForBottom;
  }

  switch (state_) {
    case PopupState::Shown:
      SetWindowPos(hwnd_, insertAfter_, left_, top_, size.width, size.height,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE | extraFlags_);
      StartStayTimer();
      RedrawWindow(hwnd_, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      Publish(PopupState::Shown);
      break;
    case PopupState::Hidden:
    // The window takes its new place and full size while hidden, so the move itself is not seen.
    case PopupState::Hiding:
      SetWindowPos(hwnd_, insertAfter_, left_, top_, size.width, size.height,
                   SWP_HIDEWINDOW | SWP_NOACTIVATE | extraFlags_);
      PostMessage(hwnd_, UM_RUN_SHOW);
      break;
    // Show is still running in this state, so the window is not moved here; the posted message
    // runs Show once more with the new values.
    case PopupState::Showing:
      PostMessage(hwnd_, UM_RUN_SHOW);
      break;
  }
}

bool CPopup::SaveImage(const std::string& path, imaging::PngCompression compression) const {
  if (!hasShape_) return picture_.Save(path, CMyPicture::kFormatJpeg);
  // The method is const, so the transparent index and colour are set on a copy.
  CMyPicture copy(picture_);
  copy.Image().SetTransIndex(0);
  copy.Image().SetTransColour(transparentColour_);
  return copy.Save(path, CMyPicture::kFormatPng, compression);
}

void CPopup::RestartStayTimer() {
  KillTimer(hwnd_, kStayTimer);
  StartStayTimer();
}

void CPopup::HideAndRestoreFocus() {
  KillTimer(hwnd_, kStayTimer);
  // A release that arrives after this no longer counts as the end of the press and does not
  // restart the timer.
  stayHeld_ = false;
  if (IsVisible()) Hide();
  // Read and cleared in one go, so a remembered window is used at most once.
  const HWND remembered = rememberedForeground_;
  rememberedForeground_ = kNoWindow;
  const HWND foreground = GetForegroundWindow();
  // If the user has meanwhile moved to another window, that window keeps the foreground. No
  // foreground at all is treated like the popup having it.
  if (remembered != kNoWindow && (foreground == hwnd_ || foreground == kNoWindow)) SetForegroundWindow(remembered);
}

bool CPopup::IsVisible() const { return IsWindowVisible(hwnd_); }

LRESULT CPopup::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The handlers use hwnd_ and not the parameter, so it has to be set before the WM_CREATE handler
  // is looked up. The default procedure gets the parameter, which is valid for earlier messages
  // too.
  if (message == WM_CREATE) hwnd_ = hwnd;
  for (const Entry& entry : kMessageTable) {
    if (entry.message == message) return (this->*entry.handle)(wParam, lParam);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CPopup::OnCreate(WPARAM, LPARAM) {
  handCursor_ = LoadCursor(IDC_HAND);
  return 0;
}

LRESULT CPopup::OnPaint(WPARAM, LPARAM) {
  PaintInto(BeginPaint(hwnd_));
  return 0;
}

LRESULT CPopup::OnEraseBackground(WPARAM surface, LPARAM) {
  PaintInto(SurfaceFromWParam(surface));
  // Returning 1 reports the background as erased: the picture itself is the background.
  return 1;
}

LRESULT CPopup::OnPrint(WPARAM surface, LPARAM) {
  PaintInto(SurfaceFromWParam(surface));
  return 0;
}

LRESULT CPopup::OnTimer(WPARAM id, LPARAM) {
  if (id == kStayTimer) {
    // Hide stops the timer itself when the popup is shown, so it does not fire again for this
    // showing.
    ReassertZOrder();
    Hide();
  }
  return 0;
}

LRESULT CPopup::OnRunShow(WPARAM, LPARAM) {
  Show();
  return 0;
}

LRESULT CPopup::OnMouseMove(WPARAM, LPARAM point) {
  const gfx::Point at = PointFromLParam(point);
  // Repeats are dropped before anything else, so a move message without real movement neither
  // drags nor notifies.
  if (at == LastSeen()) return 0;
  LastSeen() = at;
  if (dragging_) {
    // Dragging is measured in screen coordinates, because client coordinates shift with the
    // window. With dragOrigin_ at (500, 300) and the cursor at (504, 299), the window moves 4
    // right and 1 up. dragOrigin_ advances only here, so a move dropped as a repeat above is made
    // up for by the next one.
    const gfx::Point cursor = GetCursorPos();
    const gfx::Rect r = GetWindowRect(hwnd_);
    SetWindowPos(hwnd_, insertAfter_, r.left + cursor.x - dragOrigin_.x, r.top + cursor.y - dragOrigin_.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | extraFlags_);
    dragOrigin_ = cursor;
    return 0;
  }
  NotePointerInside();
  Notify(PopupEventKind::MouseMessage, CursorClientPosition(), WM_MOUSEMOVE);
  return 0;
}

LRESULT CPopup::OnLeftButtonDown(WPARAM, LPARAM) {
  dragging_ = false;
  KillTimer(hwnd_, kStayTimer);
  // Marks the timer as stopped by this press, so that the release knows it has to start it again.
  stayHeld_ = true;
  const gfx::Point press = CursorClientPosition();
  std::optional<MSG> release;
  // A non-zero answer allows a drag from this point. With zero nothing is waited for, and the
  // release arrives later as a message of its own.
  if (Notify(PopupEventKind::PressQuery, press) != 0) {
    MSG decided;
    if (DetectDrag(hwnd_, press, decided)) {
      dragging_ = true;
      // The drag counts from where the cursor is now, not from the press, so the window does not
      // jump by the distance used to detect the drag.
      dragOrigin_ = GetCursorPos();
      // With the capture, moves and the release still arrive when the pointer gets outside the
      // window.
      SetCapture(hwnd_);
    } else if (decided.message == WM_LBUTTONUP) {
      release = decided;
    }
  }
  // A press and release without a move in between reaches the release
  // handler as a click.
  if (release) DispatchMessage(*release);
  return 0;
}

LRESULT CPopup::OnLeftButtonUp(WPARAM, LPARAM) {
  // The release that ends a drag is not passed on as a click.
  if (dragging_) {
    EndDrag();
    return 0;
  }
  // The timer starts before the event is sent, so whatever the receiver does to it, such as hiding
  // the popup, stands.
  if (stayHeld_) {
    stayHeld_ = false;
    StartStayTimerIfShown();
  }
  Notify(PopupEventKind::MouseMessage, CursorClientPosition(), WM_LBUTTONUP);
  return 0;
}

LRESULT CPopup::OnRightButtonUp(WPARAM, LPARAM) {
  NotifyMenuClick(WM_RBUTTONUP);
  return 0;
}

LRESULT CPopup::OnMiddleButtonUp(WPARAM, LPARAM) {
  NotifyMenuClick(WM_MBUTTONUP);
  return 0;
}

LRESULT CPopup::OnMouseWheel(WPARAM keysAndDistance, LPARAM screenPoint) {
  // The event is filled in here because Notify has no parameters for the keys and the distance.
  // The point stays in screen coordinates, as the wheel message delivers it, whereas the other
  // mouse events carry client coordinates.
  PopupEvent event;
  event.window = hwnd_;
  event.kind = PopupEventKind::MouseMessage;
  const gfx::Point at = PointFromLParam(screenPoint);
  event.x = at.x;
  event.y = at.y;
  event.message = WM_MOUSEWHEEL;
  event.flags = WheelKeys(keysAndDistance);
  event.delta = WheelDelta(keysAndDistance);
  SendPopupEvent(notifyWindow_, event);
  return 0;
}

LRESULT CPopup::OnSetCursor(WPARAM wParam, LPARAM hitTestAndMessage) {
  // The low word of the parameter is the hit-test code; outside the client area the receiver is
  // not asked.
  const auto hitTest = static_cast<int>(LoWord(static_cast<std::uintptr_t>(hitTestAndMessage)));
  if (hitTest == HTCLIENT && Notify(PopupEventKind::CursorQuery, CursorClientPosition()) != 0) {
    SetCursor(handCursor_);
    // Returning 1 ends the processing, so the default procedure cannot put the class's arrow back.
    return 1;
  }
  return DefWindowProc(hwnd_, WM_SETCURSOR, wParam, hitTestAndMessage);
}

LRESULT CPopup::OnMouseHover(WPARAM, LPARAM) {
  NotePointerInside();
  InvalidateRect(hwnd_, false);
  Notify(PopupEventKind::MouseMessage, CursorClientPosition(), WM_MOUSEHOVER);
  return 0;
}

LRESULT CPopup::OnMouseLeave(WPARAM, LPARAM) {
  dragging_ = false;
  // Leave tracking ends once the notice is delivered; clearing the flag lets the next move or
  // hover ask for it again.
  pointerInside_ = false;
  const HWND remembered = rememberedForeground_;
  rememberedForeground_ = kNoWindow;
  // The foreground goes back only if the popup still holds it, but the remembered window is
  // forgotten either way.
  if (remembered != kNoWindow && GetForegroundWindow() == hwnd_) SetForegroundWindow(remembered);
  Notify(PopupEventKind::MouseMessage, CursorClientPosition(), WM_MOUSELEAVE);
  return 0;
}

gfx::Point CPopup::CursorClientPosition() const {
  gfx::Point cursor = GetCursorPos();
  ScreenToClient(hwnd_, cursor);
  return cursor;
}

// Returns the receiver's answer, which matters for PressQuery and CursorQuery; the other callers
// ignore it.
std::int32_t CPopup::Notify(PopupEventKind kind, gfx::Point point, UINT message) {
  PopupEvent event;
  event.window = hwnd_;
  event.kind = kind;
  event.x = point.x;
  event.y = point.y;
  event.message = message;
  return SendPopupEvent(notifyWindow_, event);
}

void CPopup::NotifyMenuClick(UINT message) {
  KillTimer(hwnd_, kStayTimer);
  Notify(PopupEventKind::MouseMessage, CursorClientPosition(), message);
  // Reached only when the send has returned, so the stay time begins after the menu has closed. If
  // the popup was hidden meanwhile, the state check keeps the timer off.
  StartStayTimerIfShown();
}

void CPopup::NotePointerInside() {
  // One request per visit is enough, and the foreground is remembered as it was on entry.
  if (pointerInside_) return;
  pointerInside_ = true;
  const HWND foreground = GetForegroundWindow();
  // Remembering the popup itself would make it hand the foreground back to itself later.
  if (foreground != hwnd_) rememberedForeground_ = foreground;
  TrackMouseEvent(hwnd_, TME_HOVER | TME_LEAVE);
}

void CPopup::EndDrag() {
  dragging_ = false;
  stayHeld_ = false;
  ReleaseCapture();
  const gfx::Rect r = GetWindowRect(hwnd_);
  // The dragged position becomes the showing's rectangle, so a closing slide starts from here and
  // Publish reports it.
  left_ = r.left;
  top_ = r.top;
  right_ = r.right;
  bottom_ = r.bottom;
  StartStayTimerIfShown();
  Notify(PopupEventKind::DragFinished, {});
  Publish(state_);
  // Set last, so an observer that sees this property finds the new rectangle already published.
  SetProp(hwnd_, kPopupDraggedProperty, 1);
}

void CPopup::StartStayTimerIfShown() {
  if (state_ == PopupState::Shown) StartStayTimer();
}

void CPopup::PaintInto(gfx::Bitmap* target) const {
  if (target == nullptr || !picture_.IsValid()) return;
  // During a slide the window is smaller than the picture. The copied part has the window's size,
  // and the anchor decides which part of the picture it is.
  const gfx::Size window = GetWindowRect(hwnd_).GetSize();
  const gfx::Point source = PaintSource(paintAnchor_, {picture_.Width(), picture_.Height()}, window);
  gfx::DeviceContext dc(*target);
  dc.Blit({0, 0}, picture_.Bitmap(), gfx::Rect::FromPointSize(source, window));
}

void CPopup::Show() {
  // Published before the animation, so a Place that comes in while it runs takes the Showing case.
  Publish(PopupState::Showing);
  if (revealAnimation_ == RevealAnimation::Blend) {
    // AnimateWindow takes no stacking position, so the window is restacked first; a slide does
    // this in every step.
    ReassertZOrder();
    AnimateWindow(hwnd_, Duration(timeToShow_), AW_BLEND);
  } else {
    Slide(true);
  }
  Publish(PopupState::Shown);
  // The stay time is counted from the end of the animation and so does not include the time to
  // show.
  StartStayTimer();
}

void CPopup::Hide() {
  // Only a shown popup is animated away. The last line takes any other state to Hidden and
  // publishes nothing when it is Hidden already.
  if (state_ == PopupState::Shown) {
    KillTimer(hwnd_, kStayTimer);
    Publish(PopupState::Hiding);
    if (revealAnimation_ == RevealAnimation::Blend) {
      ShowWindow(hwnd_, SW_SHOWNA);
      AnimateWindow(hwnd_, Duration(timeToHide_), AW_BLEND | AW_HIDE);
      SetWindowPos(hwnd_, insertAfter_, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | extraFlags_);
    } else {
      Slide(false);
    }
  }
  if (state_ != PopupState::Hidden) Publish(PopupState::Hidden);
}

void CPopup::Slide(bool showing) {
  SetExStyle(hwnd_, GetExStyle(hwnd_) | WS_EX_LAYERED);
  // transparency_ takes effect here, so it applies to slides, and the window needs the layered
  // style first.
  SetLayeredWindowAttributes(hwnd_, 0, transparency_, LWA_ALPHA);
  // The distance to cover: the height for vertical slides, otherwise the width.
  const double full = Vertical(revealAnimation_) ? bottom_ - top_ : right_ - left_;
  const unsigned steps = SlideStepCount(showing ? timeToShow_ : timeToHide_, timeAdjustRate_);
  // No steps: the first step covers the whole way.
  const double step = steps == 0 ? std::numeric_limits<double>::infinity() : full / steps;
  const UINT flags = SlideFlags(revealAnimation_) | (showing ? 0 : AW_HIDE);
  NotifyAnimation(hwnd_, AnimationPhase::Start, flags);
  // Makes sure that the midpoint is reported once, although every later step also meets its
  // condition.
  bool pastMiddle = false;
  double extent = showing ? 0.0 : full;
  for (;;) {
    // With full = 120 and 8 steps, each step is 15: showing runs 15, 30 up to 120 and hiding 105,
    // 90 down to 0, both reaching the midpoint at 60 in the fourth step. The limits stop rounding
    // from overshooting, and they turn an infinite step into a single pass that reports midpoint
    // and end.
    extent = showing ? std::min(extent + step, full) : std::max(extent - step, 0.0);
    ApplySlide(extent);
    if (!pastMiddle && (showing ? 2 * extent >= full : 2 * extent <= full)) {
      pastMiddle = true;
      NotifyAnimation(hwnd_, AnimationPhase::Midpoint, flags);
    }
    // Checked before the pause, so there is no wait after the last step.
    if (showing ? extent >= full : extent <= 0.0) break;
    Sleep(kSlideStepPause);
  }
  NotifyAnimation(hwnd_, AnimationPhase::End, flags);
}

void CPopup::ApplySlide(double extent) {
  // The cast drops the fraction, so an extent of 7.5 is drawn as 7 pixels; the running sum in
  // Slide keeps it.
  const gfx::Rect r = SlideRect(revealAnimation_, ShowingRect(), static_cast<int>(extent));
  // An empty rectangle hides the window, which is how a closing slide ends.
  const UINT visibility = r.Width() != 0 && r.Height() != 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
  // The size is set first and the position second, both with the same visibility flag.
  SetWindowPos(hwnd_, insertAfter_, 0, 0, r.Width(), r.Height(),
               SWP_NOMOVE | SWP_NOACTIVATE | extraFlags_ | visibility);
  SetWindowPos(hwnd_, insertAfter_, r.left, r.top, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE | extraFlags_ | visibility);
}

void CPopup::ReassertZOrder() {
  SetWindowPos(hwnd_, insertAfter_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | extraFlags_);
}

void CPopup::StartStayTimer() { SetTimer(hwnd_, kStayTimer, Duration(timeToStay_)); }

void CPopup::PublishAction(std::int32_t code, bool hides) const {
  if (hwnd_ == kNoWindow) return;
  // Written before the action code, so an observer that reacts to the code finds the flag that
  // belongs to it.
  SetProp(hwnd_, kPopupActionHidesProperty, hides ? 1 : 0);
  SetProp(hwnd_, kPopupActionProperty, code);
}

void CPopup::PublishMenu(PopupMenuKind kind) const {
  if (hwnd_ != kNoWindow) SetProp(hwnd_, kPopupMenuProperty, static_cast<LPARAM>(kind));
}

void CPopup::Publish(PopupState state) {
  // Set even without a window, so State() is right when there is nothing to publish on.
  state_ = state;
  if (hwnd_ == kNoWindow) return;
  // The loop writes the rows in order and the state is last, so whoever sees a new state finds its
  // rectangle and animation already in place. A blend reports opacity 255, because transparency_
  // is applied only by slides.
  const struct {
    const char* name;
    LPARAM value;
  } facts[] = {
      {kPopupLeftProperty, left_},
      {kPopupTopProperty, top_},
      {kPopupRightProperty, right_},
      {kPopupBottomProperty, bottom_},
      {kPopupAnimationProperty, static_cast<LPARAM>(revealAnimation_)},
      {kPopupAnchorProperty, static_cast<LPARAM>(paintAnchor_)},
      {kPopupOpacityProperty, revealAnimation_ == RevealAnimation::Blend ? 255 : transparency_},
      {kPopupStateProperty, static_cast<LPARAM>(state)},
  };
  for (const auto& fact : facts) SetProp(hwnd_, fact.name, fact.value);
}

}  // namespace tb
