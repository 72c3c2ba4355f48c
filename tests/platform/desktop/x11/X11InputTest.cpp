// The user's pointer and keys on a real X server: XTest input gives the
// core the same mouse messages as the simulated desktop's script of the same
// actions; hotkeys are grabbed and pressed; a compositor shows the opacity;
// a server that goes away ends the waiting.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "X11Fixture.h"
#include "hotkeys/HotkeyTable.h"
#include "platform/desktop/Appearance.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/HotKey.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/System.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowPos.h"
#include "plugin/PluginState.h"
#include "support/SeenMessage.h"

// Xlib's headers come after every header of ours (their macros clash).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace desktop;

using testsupport::Seen;

// Two windows that log their mouse messages and ask for leave notices.
class Recorder {
 public:
  void MakeWindows() {
    Make("A", {100, 100, 200, 200});
    Make("B", {300, 100, 400, 200});
    PumpPending();
  }
  std::vector<Seen> log;

 private:
  void Make(const std::string& name, Rect rect) {
    CreateParams params;
    params.className = "Recorder";
    params.style = WS_POPUP | WS_VISIBLE;
    params.exStyle = WS_EX_TOPMOST;
    params.rect = rect;
    params.proc = [this, name](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      static constexpr UINT kLogged[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN,
                                         WM_RBUTTONUP, WM_MOUSEWHEEL,  WM_MOUSELEAVE};
      if (std::find(std::begin(kLogged), std::end(kLogged), message) == std::end(kLogged)) {
        return DefWindowProc(hwnd, message, wParam, lParam);
      }
      log.push_back({name, message, PointFromLParam(lParam), GetKeyState(VK_LBUTTON) < 0});
      if (message == WM_MOUSEMOVE) TrackMouseEvent(hwnd, TME_LEAVE);
      return 0;
    };
    CreateWindowEx(params);
  }
};

// One action of the user's.
struct Action {
  enum class Kind { Move, Press, Release, RightPress, RightRelease, Wheel };
  Kind kind;
  Point at;
};

// A click in A, a drag across it, a move into B, a wheel notch there, a
// right click, and a move out onto the bare screen.
const std::vector<Action> kScript = {
    {Action::Kind::Move, {150, 150}},  {Action::Kind::Press, {}},        {Action::Kind::Move, {160, 170}},
    {Action::Kind::Move, {185, 190}},  {Action::Kind::Release, {}},      {Action::Kind::Move, {350, 150}},
    {Action::Kind::Wheel, {}},         {Action::Kind::RightPress, {}},   {Action::Kind::RightRelease, {}},
    {Action::Kind::Move, {700, 600}},
};

std::vector<Seen> RunOnSimulatedDesktop() {
  SimBackend& sim = Reset();
  Recorder recorder;
  recorder.MakeWindows();
  for (const Action& a : kScript) {
    switch (a.kind) {
      case Action::Kind::Move:
        sim.MoveMouse(a.at);
        break;
      case Action::Kind::Press:
        sim.PressButton(MouseButton::Left);
        break;
      case Action::Kind::Release:
        sim.ReleaseButton(MouseButton::Left);
        break;
      case Action::Kind::RightPress:
        sim.PressButton(MouseButton::Right);
        break;
      case Action::Kind::RightRelease:
        sim.ReleaseButton(MouseButton::Right);
        break;
      case Action::Kind::Wheel:
        sim.TurnWheel(120);
        break;
    }
    PumpPending();
  }
  std::vector<Seen> log = recorder.log;
  Reset();
  return log;
}

TEST_F(X11Desktop, XTestInputGivesTheSimulatedDesktopsMessages) {
  const std::vector<Seen> simulated = RunOnSimulatedDesktop();
  // The simulated run replaced the backend; this one runs on the display.
  std::string error;
  backend_ = x11::X11Backend::Install(server_.Display(), error);
  ASSERT_NE(backend_, nullptr) << error;
  Recorder recorder;
  recorder.MakeWindows();
  ::Display* ours = backend_->GetConnection().Get();
  for (const Action& a : kScript) {
    switch (a.kind) {
      case Action::Kind::Move:
        XTestFakeMotionEvent(peer_, -1, a.at.x, a.at.y, CurrentTime);
        break;
      case Action::Kind::Press:
      case Action::Kind::Release:
        XTestFakeButtonEvent(peer_, Button1, a.kind == Action::Kind::Press, CurrentTime);
        break;
      case Action::Kind::RightPress:
      case Action::Kind::RightRelease:
        XTestFakeButtonEvent(peer_, Button3, a.kind == Action::Kind::RightPress, CurrentTime);
        break;
      case Action::Kind::Wheel:
        XTestFakeButtonEvent(peer_, Button4, True, CurrentTime);
        XTestFakeButtonEvent(peer_, Button4, False, CurrentTime);
        break;
    }
    // Once both connections have had their answers, every event the input
    // caused waits in the backend's queue.
    XSync(peer_, False);
    XSync(ours, False);
    RunFor(2);
  }
  EXPECT_EQ(recorder.log, simulated);
  EXPECT_GE(simulated.size(), 9u);
}

TEST_F(X11Desktop, CaptureGrabsThePointer) {
  Recorder recorder;
  recorder.MakeWindows();
  const HWND a = FindWindow("Recorder", std::nullopt);
  SetCapture(a);
  XTestFakeMotionEvent(peer_, -1, 900, 700, CurrentTime);
  XSync(peer_, False);
  XSync(backend_->GetConnection().Get(), False);
  RunFor(2);
  ASSERT_FALSE(recorder.log.empty());
  EXPECT_EQ(recorder.log.back().message, static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(recorder.log.back().point, (Point{900 - GetWindowRect(a).left, 700 - GetWindowRect(a).top}));
  // Another client cannot take the pointer while the capture holds it.
  EXPECT_EQ(XGrabPointer(peer_, DefaultRootWindow(peer_), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                         None, CurrentTime),
            AlreadyGrabbed);
  ReleaseCapture();
  Sync();
  EXPECT_EQ(XGrabPointer(peer_, DefaultRootWindow(peer_), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                         None, CurrentTime),
            GrabSuccess);
  XUngrabPointer(peer_, CurrentTime);
}

void PressKeys(::Display* display, const std::vector<KeySym>& keys) {
  for (const KeySym key : keys) XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, *it), False, CurrentTime);
  }
  XSync(display, False);
}

TEST_F(X11Desktop, HotkeysAreGrabbedAndPressed) {
  constexpr UINT kF9 = 0x78;
  constexpr UINT kF10 = 0x79;
  std::vector<MessageBoxRecord> boxes;
  backend_->OnMessageBox([&boxes](const MessageBoxRecord& box) { boxes.push_back(box); });
  std::vector<WPARAM> pressed;
  CreateParams params;
  params.className = "Control";
  params.proc = [&pressed](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_HOTKEY) pressed.push_back(wParam);
    return 0;
  };
  const HWND control = CreateWindowEx(params);
  tb::PluginState::Reset();
  tb::Plugin().controlWindow = control;

  // Another client holds Ctrl+Shift+F9. (Ctrl+Alt with a function key
  // switches the server's virtual terminal, so no client ever gets it.)
  XGrabKey(peer_, XKeysymToKeycode(peer_, XK_F9), ControlMask | ShiftMask, DefaultRootWindow(peer_), False,
           GrabModeAsync, GrabModeAsync);
  XSync(peer_, False);
  EXPECT_FALSE(RegisterHotKey(control, 1, MOD_CONTROL | MOD_SHIFT, kF9));
  EXPECT_FALSE(tb::AddHotkey("Ctrl+Shift+F9", "", tb::HotkeyKind::ShowPopup));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Could not register the hotkey 'Ctrl+Shift+F9' ... maybe it's already being used?");

  // A free one is ours, also with Caps Lock on.
  ASSERT_TRUE(RegisterHotKey(control, 2, MOD_CONTROL | MOD_SHIFT, kF10));
  PressKeys(peer_, {XK_Control_L, XK_Shift_L, XK_F10});
  EXPECT_TRUE(RunUntil([&] { return pressed.size() == 1; }));
  PressKeys(peer_, {XK_Caps_Lock});
  PressKeys(peer_, {XK_Control_L, XK_Shift_L, XK_F10});
  PressKeys(peer_, {XK_Caps_Lock});
  EXPECT_TRUE(RunUntil([&] { return pressed.size() == 2; }));
  EXPECT_EQ(pressed, (std::vector<WPARAM>{2, 2}));

  // Given back, the combination is free for others.
  EXPECT_TRUE(UnregisterHotKey(control, 2));
  Sync();
  EXPECT_TRUE(RegisterHotKey(control, 1, MOD_CONTROL | MOD_SHIFT, kF10));
  tb::ClearHotkeys();
  tb::PluginState::Reset();
}

LRESULT Solid(HWND, UINT message, WPARAM wParam, LPARAM) {
  if ((message == WM_ERASEBKGND || message == WM_PAINT || message == WM_PRINT) && SurfaceFromWParam(wParam)) {
    SurfaceFromWParam(wParam)->Fill(0xFFE02040);
    return 1;
  }
  return 0;
}

// The window's _NET_WM_WINDOW_OPACITY as the other client reads it; none
// when it is not set.
std::optional<unsigned long> OpacityOf(::Display* display, Window window) {
  unsigned char* data = nullptr;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_OPACITY", False), 0, 1, False,
                     XA_CARDINAL, &type, &format, &count, &after, &data);
  std::optional<unsigned long> opacity;
  if (count == 1) opacity = static_cast<unsigned long>(*reinterpret_cast<long*>(data)) & 0xFFFFFFFFUL;
  if (data != nullptr) XFree(data);
  return opacity;
}

TEST_F(X11Desktop, OpacityGoesToTheCompositor) {
  server_.StartCompositor();
  EXPECT_TRUE(backend_->Composited());
  CreateParams params;
  params.className = "Layered";
  params.style = WS_POPUP;
  params.exStyle = WS_EX_TOPMOST | WS_EX_LAYERED;
  params.rect = {200, 200, 300, 300};
  params.proc = Solid;
  const HWND layered = CreateWindowEx(params);
  SetLayeredWindowAttributes(layered, 0, 128, LWA_ALPHA);
  ShowWindow(layered, SW_SHOWNA);
  PumpPending();
  Sync();
  EXPECT_EQ(OpacityOf(peer_, backend_->XWindowOf(layered)), 128 * 0x01010101UL);
  SetLayeredWindowAttributes(layered, 0, 255, LWA_ALPHA);
  Sync();
  EXPECT_EQ(OpacityOf(peer_, backend_->XWindowOf(layered)), std::nullopt);
  DestroyWindow(layered);

  // The blend animation: transparent at its start, half at its middle,
  // opaque at its end.
  params.exStyle = WS_EX_TOPMOST;
  const HWND fading = CreateWindowEx(params);
  std::vector<std::optional<unsigned long>> seen;
  backend_->OnWindowEvent([&](const WindowEvent& event) {
    const bool phase = event.kind == WindowEventKind::AnimationStart ||
                       event.kind == WindowEventKind::AnimationMidpoint || event.kind == WindowEventKind::AnimationEnd;
    if (!phase || event.hwnd != fading) return;
    Sync();
    seen.push_back(OpacityOf(peer_, backend_->XWindowOf(fading)));
  });
  ASSERT_TRUE(AnimateWindow(fading, 100, AW_BLEND));
  backend_->OnWindowEvent(nullptr);
  EXPECT_EQ(seen, (std::vector<std::optional<unsigned long>>{0, 128 * 0x01010101UL, std::nullopt}));
}

TEST_F(X11Desktop, AServerThatGoesAwayEndsTheWaiting) {
  CreateParams params;
  params.className = "Solid";
  params.style = WS_POPUP | WS_VISIBLE;
  params.rect = {10, 10, 50, 50};
  params.proc = Solid;
  const HWND hwnd = CreateWindowEx(params);
  PumpPending();
  server_.Kill();
  const Millis started = Now();
  EXPECT_TRUE(RunUntil([&] { return backend_->Lost(); }));
  EXPECT_FALSE(backend_->WaitForEvent());
  // The desktop goes on without a display: windows change, time passes.
  EXPECT_TRUE(SetWindowPos(hwnd, HWND_TOP, 20, 20, 60, 60, SWP_NOACTIVATE));
  RunFor(20);
  EXPECT_GE(Now(), started + 20);
  EXPECT_TRUE(Screenshot().Pixels().empty());
  EXPECT_TRUE(DestroyWindow(hwnd));
}

}  // namespace
