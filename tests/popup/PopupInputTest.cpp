/*
 * Drives a real CPopup with scripted mouse input on a simulated desktop and checks which events
 * its notify window receives and how the popup's window, capture, cursor and timers react. SetUp
 * builds a fresh desktop, a recording window and a shown popup. A test then schedules input with
 * Script or the simulator, and advances simulated time with RunFor or PumpPending. The window
 * procedure fills got during that time, so expectations on it are meaningful only after time has
 * run. Its answers steer the popup in turn, through pressAnswer and cursorAnswer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/System.h"
#include "platform/desktop/Timer.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowPos.h"
#include "popup/CPopup.h"
#include "popup/PopupEvent.h"

namespace {

using namespace desktop;
using tb::CPopup;
using tb::PopupEvent;
using tb::PopupEventKind;

// What the notify window received: the kind, the mouse message, the point.
struct Got {
  PopupEventKind kind;
  std::uint32_t message = 0;
  Point at;

  friend bool operator==(const Got&, const Got&) = default;
};

// Lets a failed comparison print readable events; the message is in hex so that it can be matched
// with the WM_ constants, and the stream is set back to decimal before the coordinates.
std::ostream& operator<<(std::ostream& out, const Got& g) {
  return out << static_cast<int>(g.kind) << "/0x" << std::hex << g.message << std::dec << "@" << g.at.x << ","
             << g.at.y;
}

constexpr Point kOrigin{300, 200};
constexpr int kTimeToStay = 5000;

// A shown 100 x 60 popup at (300, 200) that notifies a recording window;
// the recorder answers the press query with pressAnswer (1: may drag) and
// the cursor query with cursorAnswer.
class PopupInput : public ::testing::Test {
 protected:
  void SetUp() override {
    got.clear();
    stayTimerDuringSend.clear();
    sim = &Reset();
    // The last position belongs to the class and not to one popup, so it would carry over from the
    // test before. A first move to the same point could then pass for a repeat and go unreported.
    CPopup::ResetLastMousePosition();
    CreateParams params;
    params.proc = [this](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
      if (message != UM_POPUP_EVENT) return 0;
      // The event is taken by reference because the answers written to its result below have to
      // reach the popup that sent it.
      PopupEvent& event = tb::PopupEventFromLParam(lParam);
      if (event.message == WM_MOUSEHOVER && !recordHover) return 0;
      got.push_back({event.kind, event.message, {event.x, event.y}});
      // Samples the stay timer while the popup is still inside its send, which a test cannot
      // observe once RunFor has returned.
      if (event.kind == PopupEventKind::MouseMessage) {
        stayTimerDuringSend.push_back(Timers().Exists(popup->Hwnd(), CPopup::kStayTimer));
      }
      if (event.kind == PopupEventKind::MouseMessage && event.message == WM_MOUSEWHEEL) wheelDelta = event.delta;
      if (event.kind == PopupEventKind::PressQuery) event.result = pressAnswer;
      if (event.kind == PopupEventKind::CursorQuery) event.result = cursorAnswer;
      return event.result;
    };
    notify = CreateWindowEx(params);
    popup = std::make_unique<CPopup>(true, true);
    ASSERT_TRUE(popup->Create(notify));
    tb::CMyPicture picture;
    ASSERT_TRUE(picture.CreateBlank(100, 60));
    popup->SetImage(picture, std::nullopt, gfx::NoColour);
    // With no time for showing or hiding, the popup is fully shown after one PumpPending, and the
    // stay time is the only delay the tests have to count.
    popup->SetTimeToShow(0);
    popup->SetTimeToStay(kTimeToStay);
    popup->SetTimeToHide(0);
    popup->SetBlend(true);
    popup->SetOrigin(kOrigin);
    popup->Place();
    PumpPending();
    ASSERT_EQ(popup->State(), tb::PopupState::Shown);
  }
  void TearDown() override {
    // The popup goes first, while the desktop that holds its window and timers still exists.
    popup.reset();
    Reset();
  }

  static TimerList& Timers() { return Desktop::Instance().Timers(); }

  // Schedules the steps at 100 ms intervals from now: a move to a client
  // point of the popup, or a button.
  struct Step {
    // Only Move uses the client point; the buttons act wherever the pointer was left by the step
    // before.
    enum { Move, Down, Up, MiddleClick } what;
    Point client;
  };
  // Only schedules: nothing happens until the test runs time forward. The first step comes one gap
  // from now, so three steps fall at 100, 200 and 300 ms.
  void Script(const std::vector<Step>& steps, Millis gap = 100) {
    Millis at = Now();
    for (const Step& step : steps) {
      at += gap;
      // The step is captured by value, since the vector passed in is usually a temporary that is
      // gone when the input fires.
      sim->ScheduleInput(at, [this, step] {
        switch (step.what) {
          case Step::Move:
            sim->MoveMouse({kOrigin.x + step.client.x, kOrigin.y + step.client.y});
            break;
          case Step::Down:
            sim->PressButton(MouseButton::Left);
            break;
          case Step::Up:
            sim->ReleaseButton(MouseButton::Left);
            break;
          case Step::MiddleClick:
            sim->PressButton(MouseButton::Middle);
            sim->ReleaseButton(MouseButton::Middle);
            break;
        }
      });
    }
  }

  std::vector<Got> Only(PopupEventKind kind) const {
    std::vector<Got> out;
    for (const Got& g : got) {
      if (g.kind == kind) out.push_back(g);
    }
    return out;
  }

  SimBackend* sim = nullptr;
  HWND notify = kNoWindow;
  std::unique_ptr<CPopup> popup;
  std::vector<Got> got;
  // Holds one entry for each recorded mouse message, in the same order as Only(kMouse).
  std::vector<bool> stayTimerDuringSend;
  int pressAnswer = 1;
  int cursorAnswer = 0;
  int wheelDelta = 0;
  // Hover notices come 400 ms after every rest; most tests leave them out.
  bool recordHover = false;
};

constexpr auto kMouse = PopupEventKind::MouseMessage;

// Compares the whole record, so an extra event fails too. The press shows up as a cursor query and
// a press query but not as a button-down message, and the click is reported by the release.
TEST_F(PopupInput, PressAndReleaseInPlaceIsAClickAndNoDrag) {
  Script({{Step::Move, {10, 10}}, {Step::Down, {}}, {Step::Up, {}}});
  RunFor(1000);
  EXPECT_EQ(got, (std::vector<Got>{{PopupEventKind::CursorQuery, 0, {10, 10}},
                                   {kMouse, WM_MOUSEMOVE, {10, 10}},
                                   {PopupEventKind::CursorQuery, 0, {10, 10}},
                                   {PopupEventKind::PressQuery, 0, {10, 10}},
                                   {kMouse, WM_LBUTTONUP, {10, 10}}}));
  EXPECT_FALSE(popup->Dragging());
  EXPECT_EQ(GetWindowRect(popup->Hwnd()).left, kOrigin.x);
  EXPECT_EQ(GetCapture(), kNoWindow);
}

// The first move after a press decides: inside the 4-pixel drag rectangle it
// drags (and the popup follows every later move), outside it the press is
// a click.
TEST_F(PopupInput, TheFirstMoveAfterThePressDecidesBetweenDragAndClick) {
  // From the press at (10, 10), an offset of 4 still drags, as in (14, 10) and (6, 6), while an
  // offset of 5 in one direction, as in (15, 10) or (10, 5), makes it a click.
  const struct {
    Point firstMove;
    bool drags;
  } cases[] = {{{14, 10}, true}, {{6, 6}, true}, {{15, 10}, false}, {{10, 5}, false}};
  for (const auto& c : cases) {
    // The test framework has already set up the first case; each later one needs a new desktop and
    // popup, because a drag moves the window.
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    Script({{Step::Move, {10, 10}}, {Step::Down, {}}, {Step::Move, c.firstMove}, {Step::Move, {40, 30}},
            {Step::Up, {}}});
    RunFor(1000);
    const auto clicks = std::count_if(got.begin(), got.end(),
                                      [](const Got& g) { return g.kind == kMouse && g.message == WM_LBUTTONUP; });
    EXPECT_EQ(Only(PopupEventKind::DragFinished).size(), c.drags ? 1U : 0U) << c.firstMove.x << "," << c.firstMove.y;
    EXPECT_EQ(clicks, c.drags ? 0 : 1) << c.firstMove.x << "," << c.firstMove.y;
    const Rect r = GetWindowRect(popup->Hwnd());
    // For a first move to (14, 10) and a last one to (40, 30), the window ends at 300 + 40 - 14 =
    // 326 and 200 + 30 - 10 = 220.
    if (c.drags) {
      // The window moved by the pointer's travel after the drag began.
      EXPECT_EQ((Point{r.left, r.top}),
                (Point{kOrigin.x + 40 - c.firstMove.x, kOrigin.y + 30 - c.firstMove.y}));
      EXPECT_EQ(popup->ShowingRect(), r);
    } else {
      EXPECT_EQ((Point{r.left, r.top}), kOrigin);
    }
    EXPECT_EQ(GetCapture(), kNoWindow);
  }
}

TEST_F(PopupInput, AfterADragTheStayTimeStartsInFull) {
  Script({{Step::Move, {10, 10}}, {Step::Down, {}}, {Step::Move, {12, 10}}, {Step::Move, {50, 10}}});
  RunFor(500);
  ASSERT_TRUE(popup->Dragging());
  EXPECT_FALSE(Timers().Exists(popup->Hwnd(), CPopup::kStayTimer)) << "no stay timer while dragging";
  RunFor(kTimeToStay * 2);
  EXPECT_TRUE(popup->IsVisible());
  // Released directly and pumped without advancing the clock by a script, so that the restarted
  // timer can be compared with the exact release time.
  sim->ReleaseButton(MouseButton::Left);
  const Millis released = Now();
  PumpPending();
  EXPECT_EQ(Only(PopupEventKind::DragFinished).size(), 1U);
  ASSERT_TRUE(Timers().NextDueOf(popup->Hwnd()).has_value());
  EXPECT_EQ(*Timers().NextDueOf(popup->Hwnd()), released + kTimeToStay);
  RunFor(kTimeToStay - 1);
  EXPECT_TRUE(popup->IsVisible());
  RunFor(2);
  EXPECT_FALSE(popup->IsVisible());
}

// The move to (12, 10) lies within the drag distance, so only the refused press query keeps it
// from starting a drag.
TEST_F(PopupInput, APressThatMayNotDragRunsNoDetection) {
  pressAnswer = 0;
  Script({{Step::Move, {10, 10}}, {Step::Down, {}}, {Step::Move, {12, 10}}, {Step::Up, {}}});
  RunFor(1000);
  // The move right after the press reaches the controller: nobody took it.
  EXPECT_EQ(Only(kMouse), (std::vector<Got>{{kMouse, WM_MOUSEMOVE, {10, 10}},
                                            {kMouse, WM_MOUSEMOVE, {12, 10}},
                                            {kMouse, WM_LBUTTONUP, {12, 10}}}));
  EXPECT_TRUE(Only(PopupEventKind::DragFinished).empty());
}

TEST_F(PopupInput, ACancelDuringDetectionIsNeitherDragNorClick) {
  Script({{Step::Move, {10, 10}}, {Step::Down, {}}});
  RunFor(1000);
  // The script has run out while detection waited: it was cancelled.
  EXPECT_FALSE(popup->Dragging());
  EXPECT_EQ(GetCapture(), kNoWindow);
  EXPECT_TRUE(std::none_of(got.begin(), got.end(), [](const Got& g) { return g.message == WM_LBUTTONUP; }));
}

TEST_F(PopupInput, AHeldButtonOutlastsTheStayTime) {
  // Pressed at 200 ms and released at 10200 ms. The run to 10300 leaves 100 ms of the new stay
  // time used, so the next two runs look at 4900 and 5100 ms after the release.
  constexpr Millis kRelease = 200 + 2 * kTimeToStay;
  sim->ScheduleInput(100, [this] { sim->MoveMouse({kOrigin.x + 10, kOrigin.y + 10}); });
  sim->ScheduleInput(200, [this] { sim->PressButton(MouseButton::Left); });
  sim->ScheduleInput(kRelease, [this] { sim->ReleaseButton(MouseButton::Left); });
  RunFor(kRelease + 100);
  EXPECT_EQ(popup->State(), tb::PopupState::Shown) << "held for twice the stay time";
  EXPECT_EQ(Only(kMouse).back(), (Got{kMouse, WM_LBUTTONUP, {10, 10}}));
  RunFor(kTimeToStay - 200);
  EXPECT_TRUE(popup->IsVisible());
  RunFor(200);
  EXPECT_FALSE(popup->IsVisible()) << "the full stay time again from the release";
}

TEST_F(PopupInput, RepeatedMovesAtOnePointArePassedOnOnce) {
  Script({{Step::Move, {10, 10}}, {Step::Move, {10, 10}}, {Step::Move, {10, 10}}, {Step::Move, {11, 10}}});
  RunFor(1000);
  EXPECT_EQ(Only(kMouse), (std::vector<Got>{{kMouse, WM_MOUSEMOVE, {10, 10}}, {kMouse, WM_MOUSEMOVE, {11, 10}}}));
}

TEST_F(PopupInput, AMiddleClickStopsTheStayTimeDuringTheSendAndRestartsIt) {
  Script({{Step::Move, {10, 10}}, {Step::MiddleClick, {}}});
  RunFor(200);
  ASSERT_EQ(Only(kMouse).back(), (Got{kMouse, WM_MBUTTONUP, {10, 10}}));
  // Two entries only: the timer ran during the move and was stopped during the middle button's
  // release, and the middle press was not passed on.
  EXPECT_EQ(stayTimerDuringSend, (std::vector<bool>{true, false}));
  RunFor(kTimeToStay - 1);
  EXPECT_TRUE(popup->IsVisible());
  RunFor(2);
  EXPECT_FALSE(popup->IsVisible());
}

TEST_F(PopupInput, TheCursorIsAHandWhereTheControllerSaysSo) {
  for (const int answer : {1, 0}) {
    cursorAnswer = answer;
    // The answer shifts the point by one pixel, so the second round is a real move and asks for
    // the cursor again.
    sim->MoveMouse({kOrigin.x + 5 + answer, kOrigin.y + 5});
    PumpPending();
    EXPECT_EQ(GetCursor(), LoadCursor(answer != 0 ? IDC_HAND : IDC_ARROW)) << answer;
  }
}

TEST_F(PopupInput, HoverLeaveAndWheelArePassedOn) {
  recordHover = true;
  Script({{Step::Move, {10, 10}}});
  RunFor(600);
  EXPECT_EQ(Only(kMouse).back(), (Got{kMouse, WM_MOUSEHOVER, {10, 10}}));
  sim->TurnWheel(-120);
  PumpPending();
  // The wheel message carries screen coordinates, (310, 210), whereas the moves and the hover
  // carry client ones.
  EXPECT_EQ(Only(kMouse).back(), (Got{kMouse, WM_MOUSEWHEEL, {kOrigin.x + 10, kOrigin.y + 10}}));
  EXPECT_EQ(wheelDelta, -120);
  // Both points are screen positions outside the popup; leaving must be reported once, not again
  // for the second move.
  sim->MoveMouse({10, 10});
  sim->MoveMouse({20, 10});
  PumpPending();
  const auto mouse = Only(kMouse);
  EXPECT_EQ(std::count_if(mouse.begin(), mouse.end(), [](const Got& g) { return g.message == WM_MOUSELEAVE; }), 1);
  EXPECT_EQ(mouse.back().message, WM_MOUSELEAVE);
}

TEST_F(PopupInput, TheForegroundAClickTookGoesBackWhenThePointerLeavesOrThePopupHides) {
  CreateParams params;
  params.className = "Editor";
  params.style = WS_POPUP | WS_VISIBLE;
  params.rect = {0, 0, 200, 100};
  const HWND editor = CreateWindowEx(params);
  for (const bool byLeave : {true, false}) {
    SetForegroundWindow(editor);
    const Point at = byLeave ? Point{10, 10} : Point{20, 20};
    Script({{Step::Move, at}, {Step::Down, {}}, {Step::Up, {}}});
    RunFor(400);
    ASSERT_EQ(GetForegroundWindow(), popup->Hwnd()) << "the click activated the popup";
    if (byLeave) {
      // This point lies outside the editor as well, so the editor can only regain the foreground
      // by being given it back.
      sim->MoveMouse({700, 700});
      PumpPending();
    } else {
      popup->HideAndRestoreFocus();
    }
    EXPECT_EQ(GetForegroundWindow(), editor) << byLeave;
    // Shows the popup again for the next round, which the hiding branch would otherwise leave
    // without a target.
    popup->Place();
    PumpPending();
  }
}

}  // namespace
