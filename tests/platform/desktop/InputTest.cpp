/*
 * Checks how simulated input, timers and window commands reach window procedures. SimBackend
 * queues moves, presses and wheel turns; PumpPending, RunFor or PeekMessage takes them out, and
 * windows built by Make append what they receive to the shared log, which most tests compare with
 * an expected list. Where set-up steps would leave entries of their own, the log is cleared before
 * the step under test. Time is that of the simulated clock, which RunFor and WaitMessage move
 * forward.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Appearance.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/System.h"
#include "platform/desktop/Timer.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowClass.h"
#include "platform/desktop/WindowPos.h"
#include "support/SeenMessage.h"

namespace {

using namespace desktop;

using testsupport::Seen;

// A simulated desktop with recording windows; paint requests and the
// messages of creation are left out of the log.
class DesktopInput : public ::testing::Test {
 protected:
  void SetUp() override { sim_ = &Reset(); }
  void TearDown() override { Reset(); }

  // Builds a visible popup whose procedure logs what it receives and then passes it to
  // DefWindowProc, so default handling still takes place. WM_MOUSEACTIVATE is answered with the
  // activation argument instead, which lets a test refuse activation.
  HWND Make(const std::string& name, Rect rect, std::string className = "Test", UINT exStyle = 0,
            LRESULT activation = 0) {
    CreateParams params;
    params.className = std::move(className);
    params.title = name;
    params.style = WS_POPUP | WS_VISIBLE;
    params.exStyle = exStyle;
    params.rect = rect;
    params.proc = [this, name, activation](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      static constexpr UINT kIgnored[] = {WM_PAINT, WM_ERASEBKGND, WM_CREATE, WM_SIZE, WM_MOVE};
      for (UINT ignored : kIgnored) {
        if (message == ignored) return 0;
      }
      // WM_SETCURSOR packs the hit test code in the low word and the mouse message in the high
      // word. Mouse positions go through PointFromLParam instead, which keeps negative coordinates
      // such as (-5, -7).
      const Point point = message == WM_SETCURSOR ? Point{static_cast<int>(LoWord(static_cast<std::uintptr_t>(lParam))),
                                                          static_cast<int>(HiWord(static_cast<std::uintptr_t>(lParam)))}
                                                  : PointFromLParam(lParam);
      log.push_back({name, message, point, GetKeyState(VK_LBUTTON) < 0});
      if (message == WM_MOUSEACTIVATE) return activation;
      return DefWindowProc(hwnd, message, wParam, lParam);
    };
    return CreateWindowEx(params);
  }

  // The log of mouse messages only (no WM_SETCURSOR, no activation).
  std::vector<Seen> MouseOnly() const {
    std::vector<Seen> out;
    for (const Seen& s : log) {
      if (s.message != WM_SETCURSOR && s.message != WM_MOUSEACTIVATE && s.message != WM_CAPTURECHANGED)
        out.push_back(s);
    }
    return out;
  }

  SimBackend* sim_ = nullptr;
  std::vector<Seen> log;
};

TEST_F(DesktopInput, MovesGoToTheTopmostWindowWhoseShapeHoldsThePoint) {
  Make("low", {0, 0, 100, 100});
  const HWND high = Make("high", {50, 50, 150, 150});
  // The upper window keeps only a square at its top-left corner.
  SetWindowRgn(high, gfx::Region(Rect{0, 0, 30, 30}), false);
  struct Case {
    Point screen;
    Seen expected;
  };
  // The upper window starts at (50, 50) and keeps 30 pixels each way, so its last point is (79,
  // 79), or (29, 29) in its own coordinates. The point (60, 109) is outside that square and below
  // the lower window, which ends at 100, so no window gets it.
  const Case cases[] = {
      {{10, 10}, {"low", WM_MOUSEMOVE, {10, 10}}},
      {{60, 60}, {"high", WM_MOUSEMOVE, {10, 10}}},
      {{79, 79}, {"high", WM_MOUSEMOVE, {29, 29}}},
      // Outside the shape of the upper window the lower one is hit.
      {{90, 95}, {"low", WM_MOUSEMOVE, {90, 95}}},
      {{60, 109}, {"", 0, {}}},
  };
  for (const Case& c : cases) {
    log.clear();
    sim_->MoveMouse(c.screen);
    PumpPending();
    const std::vector<Seen> seen = MouseOnly();
    if (c.expected.window.empty()) {
      EXPECT_TRUE(seen.empty()) << c.screen.x << "," << c.screen.y;
    } else {
      EXPECT_EQ(seen, std::vector<Seen>{c.expected}) << c.screen.x << "," << c.screen.y;
    }
  }
}

TEST_F(DesktopInput, EachMessageFollowsASetCursorAndTheClassCursorIsTheDefault) {
  RegisterClass({"HandClass", 0, LoadCursor(IDC_HAND)});
  Make("w", {0, 0, 100, 100}, "HandClass");
  sim_->MoveMouse({5, 6});
  sim_->PressButton(MouseButton::Left);
  sim_->ReleaseButton(MouseButton::Left);
  PumpPending();
  // The log is compared unfiltered because the order matters: a press first asks with
  // WM_MOUSEACTIVATE, then with WM_SETCURSOR, and only then arrives. The last value of an entry
  // tells whether the left button was held, which is no longer so at the release.
  EXPECT_EQ(log, (std::vector<Seen>{
                     {"w", WM_SETCURSOR, {HTCLIENT, static_cast<int>(WM_MOUSEMOVE)}},
                     {"w", WM_MOUSEMOVE, {5, 6}},
                     {"w", WM_MOUSEACTIVATE, {HTCLIENT, static_cast<int>(WM_LBUTTONDOWN)}, true},
                     {"w", WM_SETCURSOR, {HTCLIENT, static_cast<int>(WM_LBUTTONDOWN)}, true},
                     {"w", WM_LBUTTONDOWN, {5, 6}, true},
                     {"w", WM_SETCURSOR, {HTCLIENT, static_cast<int>(WM_LBUTTONUP)}},
                     {"w", WM_LBUTTONUP, {5, 6}},
                 }));
  EXPECT_EQ(GetCursor(), LoadCursor(IDC_HAND));
  // Three WM_SETCURSOR messages lead to the same hand, yet one shape is recorded.
  EXPECT_EQ(sim_->CursorShapes(), std::vector<HCURSOR>{LoadCursor(IDC_HAND)});
}

// All five steps are queued before PumpPending runs, so the button is already up at delivery. The
// move to (2, 2) must see it down all the same, because the state goes with the message and not
// with the moment of delivery.
TEST_F(DesktopInput, KeyStateIsThatOfTheMessageBeingHandled) {
  Make("w", {0, 0, 100, 100});
  sim_->MoveMouse({1, 1});
  sim_->PressButton(MouseButton::Left);
  sim_->MoveMouse({2, 2});
  sim_->ReleaseButton(MouseButton::Left);
  sim_->MoveMouse({3, 3});
  // Nothing delivered yet: the button is up now.
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
  PumpPending();
  EXPECT_EQ(MouseOnly(), (std::vector<Seen>{{"w", WM_MOUSEMOVE, {1, 1}},
                                            {"w", WM_LBUTTONDOWN, {1, 1}, true},
                                            {"w", WM_MOUSEMOVE, {2, 2}, true},
                                            {"w", WM_LBUTTONUP, {2, 2}},
                                            {"w", WM_MOUSEMOVE, {3, 3}}}));
}

TEST_F(DesktopInput, TheCaptureHolderGetsEverythingWithoutSetCursorAndNoLeave) {
  const HWND a = Make("a", {0, 0, 100, 100});
  Make("b", {200, 0, 300, 100});
  sim_->MoveMouse({10, 10});
  PumpPending();
  TrackMouseEvent(a, TME_LEAVE);
  SetCapture(a);
  log.clear();
  sim_->MoveMouse({250, 20});
  PumpPending();
  // With the unfiltered log, a WM_SETCURSOR or an early WM_MOUSELEAVE would fail this check.
  // Window a starts at (0, 0), so its client coordinates equal the screen ones, even for points
  // outside it.
  EXPECT_EQ(log, (std::vector<Seen>{{"a", WM_MOUSEMOVE, {250, 20}}}));
  log.clear();
  sim_->MoveMouse({-5, -7});
  PumpPending();
  EXPECT_EQ(log, (std::vector<Seen>{{"a", WM_MOUSEMOVE, {-5, -7}}}));
  log.clear();
  sim_->MoveMouse({250, 20});
  PumpPending();
  ReleaseCapture();
  PumpPending();
  // Released over the other window: the leave comes now.
  EXPECT_EQ(MouseOnly(), (std::vector<Seen>{{"a", WM_MOUSEMOVE, {250, 20}}, {"a", WM_MOUSELEAVE, {}}}));
}

TEST_F(DesktopInput, HoverComesAfterTheRestAndLeaveWhenThePointerGoes) {
  const HWND w = Make("w", {0, 0, 100, 100});
  sim_->MoveMouse({10, 10});
  PumpPending();
  ASSERT_TRUE(TrackMouseEvent(w, TME_HOVER | TME_LEAVE));
  log.clear();
  // The rest is counted from the last move, which comes after 300 ms. At 600 only 300 ms of rest
  // have passed, while at 700 it is 400 ms and the hover has come.
  RunFor(300);
  sim_->MoveMouse({11, 10});
  RunFor(300);
  // The move restarted the rest: no hover at 600 ms.
  EXPECT_EQ(MouseOnly(), (std::vector<Seen>{{"w", WM_MOUSEMOVE, {11, 10}}}));
  RunFor(100);
  EXPECT_EQ(MouseOnly().back(), (Seen{"w", WM_MOUSEHOVER, {11, 10}}));
  log.clear();
  RunFor(1000);
  EXPECT_TRUE(MouseOnly().empty()) << "hover comes once";
  sim_->MoveMouse({500, 500});
  PumpPending();
  EXPECT_EQ(MouseOnly(), (std::vector<Seen>{{"w", WM_MOUSELEAVE, {}}}));
  log.clear();
  // The first leave used up the request, so going in and out again without another TrackMouseEvent
  // gives the move and nothing more.
  sim_->MoveMouse({20, 20});
  sim_->MoveMouse({500, 500});
  PumpPending();
  EXPECT_EQ(MouseOnly(), (std::vector<Seen>{{"w", WM_MOUSEMOVE, {20, 20}}})) << "leave comes once";
}

TEST_F(DesktopInput, LeaveComesAtOnceWhenNotOverTheWindowOrWhenItHides) {
  const HWND w = Make("w", {0, 0, 100, 100});
  sim_->SetCursorPos({300, 300});
  // The pointer is already outside when the leave is asked for, so there is no later crossing that
  // could trigger it.
  TrackMouseEvent(w, TME_LEAVE);
  PumpPending();
  EXPECT_EQ(MouseOnly(), (std::vector<Seen>{{"w", WM_MOUSELEAVE, {}}}));
  log.clear();
  sim_->MoveMouse({10, 10});
  PumpPending();
  TrackMouseEvent(w, TME_LEAVE);
  ShowWindow(w, SW_HIDE);
  PumpPending();
  EXPECT_EQ(MouseOnly(), (std::vector<Seen>{{"w", WM_MOUSEMOVE, {10, 10}}, {"w", WM_MOUSELEAVE, {}}}));
}

TEST_F(DesktopInput, TwoQuickPressesAreADoubleClickForClassesThatAskForIt) {
  RegisterClass({"Doubles", CS_DBLCLKS, kNoCursor});
  Make("d", {0, 0, 100, 100}, "Doubles");
  Make("s", {200, 0, 300, 100});
  struct Case {
    Point at;
    Millis pause;
    std::vector<UINT> presses;
  };
  // For the class with CS_DBLCLKS the pause decides: after 100 ms the second press is a double
  // click, after 600 ms it is too late. The window at x 210 has a class without that style and
  // gets two plain presses, however quick.
  const Case cases[] = {
      {{10, 10}, 100, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
      {{10, 10}, 600, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
      {{210, 10}, 100, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
  };
  for (const Case& c : cases) {
    sim_->MoveMouse(c.at);
    // A second of rest before the row keeps its first press from pairing with the last press of
    // the row before.
    RunFor(1000);
    log.clear();
    sim_->PressButton(MouseButton::Left);
    sim_->ReleaseButton(MouseButton::Left);
    RunFor(c.pause);
    sim_->PressButton(MouseButton::Left);
    sim_->ReleaseButton(MouseButton::Left);
    PumpPending();
    std::vector<UINT> presses;
    for (const Seen& s : MouseOnly()) {
      if (s.message != WM_LBUTTONUP) presses.push_back(s.message);
    }
    EXPECT_EQ(presses, c.presses) << c.at.x << " after " << c.pause;
  }
}

TEST_F(DesktopInput, APressActivatesItsWindowUnlessItSaysNo) {
  const HWND active = Make("a", {0, 0, 100, 100});
  const HWND shy = Make("s", {200, 0, 300, 100}, "Test", 0, MA_NOACTIVATE);
  // The foreground starts on the other window, so the press on the first one has a change to make.
  SetForegroundWindow(shy);
  sim_->MoveMouse({10, 10});
  sim_->PressButton(MouseButton::Left);
  PumpPending();
  EXPECT_EQ(GetForegroundWindow(), active);
  sim_->ReleaseButton(MouseButton::Left);
  sim_->MoveMouse({210, 10});
  sim_->PressButton(MouseButton::Right);
  PumpPending();
  EXPECT_EQ(GetForegroundWindow(), active);
}

TEST_F(DesktopInput, WheelCarriesItsDistanceAndTheScreenPoint) {
  Make("w", {100, 100, 200, 200});
  sim_->MoveMouse({150, 160});
  sim_->TurnWheel(-120);
  PumpPending();
  // The wheel message carries screen coordinates; in those of the window the point would be (50,
  // 60).
  EXPECT_EQ(MouseOnly().back(), (Seen{"w", WM_MOUSEWHEEL, {150, 160}}));
}

TEST_F(DesktopInput, ScriptedInputRunsAtItsTimeWhileTheLoopWaits) {
  const HWND w = Make("w", {0, 0, 100, 100});
  std::vector<Millis> times;
  SetTimer(w, 7, 250);
  sim_->ScheduleInput(600, [this] { sim_->MoveMouse({4, 4}); });
  sim_->ScheduleInput(100, [this] { sim_->MoveMouse({3, 3}); });
  log.clear();
  RunFor(1000);
  std::vector<std::string> order;
  for (const Seen& s : MouseOnly()) order.push_back(std::to_string(s.message) + "@" + std::to_string(s.point.x));
  // 512 is WM_MOUSEMOVE and 275 is WM_TIMER. The timer ticks at 250, 500, 750 and 1000, and the
  // moves at 100 and 600 fall between, although the later one was scheduled first. The tick due
  // exactly at the end of the run is still delivered.
  EXPECT_EQ(order, (std::vector<std::string>{"512@3", "275@0", "275@0", "512@4", "275@0", "275@0"}));
  EXPECT_EQ(Now(), 1000U);
  EXPECT_FALSE(sim_->InputPending());
}

TEST_F(DesktopInput, PeekMessageTakesOneWindowsMessagesAndWaitingEndsInCancelMode) {
  const HWND a = Make("a", {0, 0, 100, 100});
  const HWND b = Make("b", {200, 0, 300, 100});
  PostMessage(b, WM_USER);
  PostMessage(a, WM_USER + 1);
  MSG msg;
  ASSERT_TRUE(PeekMessage(msg, a, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1);
  EXPECT_FALSE(PeekMessage(msg, a, PM_REMOVE));
  // A timer of the window comes next; the other window's waits.
  SetTimer(a, 3, 50);
  SetTimer(b, 4, 20);
  // Waiting on behalf of a passes over the timer of b, due at 20, and moves the clock on to 50.
  WaitMessage(a);
  EXPECT_EQ(Now(), 50U);
  ASSERT_TRUE(PeekMessage(msg, a, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(msg.wParam, 3U);
  KillTimer(a, 3);
  // Then the scripted input, then, with nothing left, WM_CANCELMODE.
  sim_->ScheduleInput(400, [this] { sim_->MoveMouse({5, 5}); });
  // ScheduleInput takes a point in time and not a delay: it was called at 50 and the move still
  // comes at 400.
  WaitMessage(a);
  EXPECT_EQ(Now(), 400U);
  ASSERT_TRUE(PeekMessage(msg, a, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_MOUSEMOVE);
  WaitMessage(a);
  ASSERT_TRUE(PeekMessage(msg, a, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CANCELMODE);
  ASSERT_TRUE(PeekMessage(msg, b, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER);
}

// The procedure from Make passes WM_CANCELMODE on to DefWindowProc, and it is this default
// handling that releases the capture.
TEST_F(DesktopInput, CancelModeByDefaultEndsTheCapture) {
  const HWND w = Make("w", {0, 0, 100, 100});
  SetCapture(w);
  SendMessage(w, WM_CANCELMODE);
  EXPECT_EQ(GetCapture(), kNoWindow);
}

TEST_F(DesktopInput, ShowCommandsSetTheShowStateAndTheForeground) {
  const HWND w = Make("w", {0, 0, 100, 100});
  const HWND other = Make("o", {200, 0, 300, 100});
  struct Case {
    int command;
    bool iconic;
    bool zoomed;
    bool visible;
    HWND foreground;
  };
  SetForegroundWindow(other);
  // Rows run in sequence on one window, so each starts from the state the row before left.
  // Minimising does not touch a foreground held by another window, hiding keeps the zoomed state,
  // and a foreground window that is hidden or minimised leaves no successor. The last row must end
  // minimised for the check after the loop.
  const Case cases[] = {
      {SW_MINIMIZE, true, false, true, other},  {SW_RESTORE, false, false, true, w},
      {SW_MAXIMIZE, false, true, true, w},      {SW_HIDE, false, true, false, kNoWindow},
      {SW_SHOWNORMAL, false, false, true, w},   {SW_SHOWMINIMIZED, true, false, true, kNoWindow},
  };
  for (const Case& c : cases) {
    ShowWindow(w, c.command);
    EXPECT_EQ(IsIconic(w), c.iconic) << c.command;
    EXPECT_EQ(IsZoomed(w), c.zoomed) << c.command;
    EXPECT_EQ(IsWindowVisible(w), c.visible) << c.command;
    EXPECT_EQ(GetForegroundWindow(), c.foreground) << c.command;
  }
  // A minimised window takes no input.
  EXPECT_EQ(WindowFromPoint({10, 10}), kNoWindow);
}

}  // namespace
