/*
 * Drives a CPopup on a simulated desktop with its own clock, so timings can be checked to the
 * millisecond. ShowTrack sets the picture and times, calls Place, which leaves the show to a
 * message, and pumps the queue until the show has run. The desktop records window events, and the
 * fixture also collects what the popup publishes with each state change. Tests compare these with
 * the expected corner, animation, steps and states. Handlers in onEvent run in the middle of an
 * animation, which is how half-way pictures are captured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Appearance.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Compose.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowClass.h"
#include "platform/desktop/WindowPos.h"
#include "popup/CPopup.h"
#include "popup/PopupProperties.h"
#include "support/TempDir.h"

namespace {

using namespace desktop;
using tb::CPopup;
using tb::PaintAnchor;
using tb::PopupState;
using tb::RevealAnimation;

constexpr std::uint32_t kRed = 0x0000FF;  // 0x00BBGGRR
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;

// A picture of the size whose top half is one colour and bottom half another.
tb::CMyPicture Picture(int width, int height, gfx::Colour top = kRed, gfx::Colour bottom = kBlue) {
  tb::CMyPicture picture;
  EXPECT_TRUE(picture.CreateBlank(width, height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.Image().SetPixel(x, y, y < height / 2 ? top : bottom);
  }
  return picture;
}

// A fresh 1024 x 768 simulated screen and a popup on it, driven the way the
// controller drives it.
class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim = &Reset();
    sim->SetScreen(1024, 768);
    sim->OnWindowEvent([this](const WindowEvent& e) {
      // popup is still null before Make and again while TearDown destroys the window, as
      // unique_ptr::reset clears the pointer before it deletes. The published data is read inside
      // the event, so each state is stored with the values that stood at that moment.
      if (popup && e.hwnd == popup->Hwnd() && e.kind == WindowEventKind::Property &&
          e.property == tb::kPopupStateProperty) {
        published.push_back(tb::ReadPublishedPopup(e.hwnd));
        states.push_back(published.back().state);
      }
      if (onEvent) onEvent(e);
    });
  }
  void TearDown() override {
    popup.reset();
    Reset();
  }

  CPopup& Make(bool topmost = true) {
    // A second call destroys the earlier popup, but states, published and the recorded events are
    // not cleared here.
    popup = std::make_unique<CPopup>(true, topmost);
    EXPECT_TRUE(popup->Create(kNoWindow));
    return *popup;
  }

  // One showing up to the moment UM_RUN_SHOW has run.
  void ShowTrack(const tb::CMyPicture& picture, std::string_view position = "SystemTray",
                 int timeToShow = 100, float rate = 1.0F, std::optional<gfx::Region> shape = std::nullopt) {
    // Reading shape after std::move gives the same answer in either order of evaluation, because a
    // moved-from optional still reports that it holds a value. The cut-out colour is passed only
    // together with a shape.
    popup->SetImage(picture, std::move(shape), shape ? kGreen : gfx::NoColour);
    popup->SetTimeToShow(timeToShow);
    popup->SetTimeToStay(3000);
    popup->SetTimeToHide(100);
    popup->SetTimeAdjustRate(rate);
    popup->SetBlend(false);
    popup->SetTransparency(200);
    popup->SetPosition(position);
    popup->Place();
    // The show runs inside this call, and the simulated clock advances by the length of any
    // animation.
    PumpPending();
  }

  std::vector<WindowEvent> EventsOf(WindowEventKind kind) const {
    std::vector<WindowEvent> out;
    for (const WindowEvent& e : sim->WindowEvents()) {
      if (e.kind == kind && e.hwnd == popup->Hwnd()) out.push_back(e);
    }
    return out;
  }

  SimBackend* sim = nullptr;
  std::unique_ptr<CPopup> popup;
  // The states the popup published, in order, and what else a test watches.
  std::vector<PopupState> states;
  std::vector<tb::PublishedPopup> published;
  std::function<void(const WindowEvent&)> onEvent;
};

TEST_F(PopupTest, CreationMakesAHiddenPopUpWindowOfItsOwnClass) {
  const HWND hwnd = Make().Hwnd();
  EXPECT_EQ(GetWindowText(hwnd), "Tune Beacon");
  EXPECT_EQ(GetClassName(hwnd), CPopup::kClassName);
  EXPECT_EQ(GetStyle(hwnd), WS_POPUP);
  EXPECT_EQ(GetExStyle(hwnd), WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetWindowRect(hwnd), (Rect{}));
  EXPECT_EQ(GetClassStyle(hwnd), CS_DBLCLKS | CS_SAVEBITS | CS_DROPSHADOW);
  EXPECT_EQ(popup->State(), PopupState::Hidden);
  // A second popup reuses the class.
  CPopup second(true, false);
  EXPECT_TRUE(second.Create(kNoWindow));
  EXPECT_EQ(GetExStyle(second.Hwnd()), 0U);
}

struct EdgeCase {
  ScreenEdge edge;
  gfx::Point topLeft;
  PaintAnchor anchor;
  RevealAnimation animation;
};

class PopupByTaskbar : public PopupTest, public ::testing::WithParamInterface<EdgeCase> {};

// A 40-pixel taskbar on a 1024 x 768 screen and a 200 x 100 picture.
TEST_P(PopupByTaskbar, ComesInAtTheCornerNextToTheTaskbar) {
  const EdgeCase& c = GetParam();
  sim->PlaceTaskbar(c.edge, 40);
  Make();
  ShowTrack(Picture(200, 100));
  EXPECT_EQ(popup->ShowingRect(), Rect::FromXywh(c.topLeft.x, c.topLeft.y, 200, 100));
  EXPECT_EQ(popup->Anchor(), c.anchor);
  EXPECT_EQ(popup->Animation(), c.animation);
  EXPECT_EQ(popup->State(), PopupState::Shown);
  EXPECT_TRUE(IsWindowVisible(popup->Hwnd()));
  EXPECT_EQ(GetWindowRect(popup->Hwnd()), popup->ShowingRect());
  // Every step of the slide keeps the edge the popup comes from fixed.
  const Rect full = popup->ShowingRect();
  for (const WindowEvent& e : EventsOf(WindowEventKind::Moved)) {
    // Place first moves the hidden window at full size, so such rectangles say nothing about the
    // slide, and an empty one has no edge to compare. Only top and left are compared, as they are
    // the rectangle's origin, which a change of size leaves alone.
    if (e.rect.IsEmpty() || e.rect.GetSize() == full.GetSize()) continue;
    switch (c.animation) {
      case RevealAnimation::FromTop:
        EXPECT_EQ(e.rect.top, full.top);
        break;
      case RevealAnimation::FromLeft:
        EXPECT_EQ(e.rect.left, full.left);
        break;
      default:
        break;
    }
  }
  const std::vector<WindowEvent> last = EventsOf(WindowEventKind::Moved);
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back().rect, full);
}

// Each corner follows from the screen less the 40-pixel taskbar and the 200 x 100 picture: for
// Bottom x is 1024 - 200 = 824 and y is 768 - 40 - 100 = 628, for Right x is 1024 - 40 - 200 = 784
// and y is 768 - 100 = 668.
INSTANTIATE_TEST_SUITE_P(
    Edges, PopupByTaskbar,
    ::testing::Values(
        EdgeCase{ScreenEdge::Bottom, {824, 628}, PaintAnchor::ForBottom, RevealAnimation::FromBottom},
        EdgeCase{ScreenEdge::Left, {40, 668}, PaintAnchor::ForLeft, RevealAnimation::FromLeft},
        EdgeCase{ScreenEdge::Top, {824, 40}, PaintAnchor::ForTop, RevealAnimation::FromTop},
        EdgeCase{ScreenEdge::Right, {784, 668}, PaintAnchor::ForRight, RevealAnimation::FromRight}));

TEST_F(PopupTest, WithoutATaskbarWindowTheWorkAreaPicksTheCorner) {
  // A work area that starts at x = 60 is taken as a bar on the left edge, so the popup sits at x =
  // 60, y = 768 - 100 = 668.
  sim->SetWorkArea({60, 0, 1024, 768});
  Make();
  ShowTrack(Picture(200, 100));
  EXPECT_EQ(popup->Edge(), tb::TaskbarEdge::Left);
  EXPECT_EQ(popup->ShowingRect(), Rect::FromXywh(60, 668, 200, 100));
  EXPECT_EQ(popup->Animation(), RevealAnimation::FromLeft);
}

TEST_F(PopupTest, BottomCenterCentresAPictureOnTheWorkArea) {
  Make();
  ShowTrack(Picture(301, 100), "bottomcenter");
  // (1024 - 301) / 2 is 361.5, rounded down to 361.
  EXPECT_EQ(popup->ShowingRect(), Rect::FromXywh(361, 668, 301, 100));
  ShowTrack(Picture(301, 100), "320,200");
  EXPECT_EQ(popup->ShowingRect().TopLeft(), (gfx::Point{320, 200}));
}

TEST_F(PopupTest, PlaceLeavesTheShowToTheMessageLoop) {
  Make();
  popup->SetImage(Picture(200, 100), std::nullopt, gfx::NoColour);
  popup->SetTimeToShow(100);
  popup->Place();
  EXPECT_EQ(popup->State(), PopupState::Hidden);
  EXPECT_FALSE(IsWindowVisible(popup->Hwnd()));
  // Place has already put the hidden window at its final rectangle; only the show waits for the
  // pump.
  EXPECT_EQ(GetWindowRect(popup->Hwnd()), Rect::FromXywh(824, 668, 200, 100));
  PumpPending();
  EXPECT_EQ(popup->State(), PopupState::Shown);
  EXPECT_TRUE(IsWindowVisible(popup->Hwnd()));
}

TEST_F(PopupTest, ASlideStepsEveryTenMillisecondsAndPublishesItsPhases) {
  Make();
  const Millis start = Now();
  // 100 ms at rate 1: ten steps of 10 pixels, nine pauses.
  ShowTrack(Picture(200, 100), "bottomright", 100);
  EXPECT_EQ(Now() - start, 90U);
  std::vector<int> heights;
  for (const WindowEvent& e : EventsOf(WindowEventKind::Moved)) heights.push_back(e.rect.Height());
  // Place puts the hidden window at full size; then each step sizes, then moves.
  ASSERT_EQ(heights.size(), 1U + 2U * 10U);
  // Entry 0 is Place's full-size move. After it each step adds a pair, so entry 1 + 2 * i is the
  // sizing of step i: entry 1 has height 10 and entry 19 height 100.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(heights[1 + 2 * i], 10 * (i + 1));
  EXPECT_EQ(EventsOf(WindowEventKind::AnimationStart).size(), 1U);
  ASSERT_EQ(EventsOf(WindowEventKind::AnimationMidpoint).size(), 1U);
  EXPECT_EQ(EventsOf(WindowEventKind::AnimationMidpoint)[0].rect.Height(), 50);
  EXPECT_EQ(EventsOf(WindowEventKind::AnimationStart)[0].animation, AW_SLIDE | AW_VER_NEGATIVE);
  EXPECT_EQ(GetLayeredWindowAttributes(popup->Hwnd()), std::optional<std::uint8_t>(200));
  EXPECT_EQ(GetProp(popup->Hwnd(), tb::kPopupOpacityProperty), 200);
  EXPECT_EQ(states, (std::vector<PopupState>{PopupState::Showing, PopupState::Shown}));
}

TEST_F(PopupTest, TimeToShowFiveAtRateThreeQuartersCompletesInOneStep) {
  Make();
  const Millis start = Now();
  ShowTrack(Picture(200, 100), "SystemTray", 5, 0.75F);
  // 5 ms at rate 0.75 is under 4 ms, less than one 10 ms step, so the slide is a single step
  // without a pause and the simulated clock does not move. The midpoint event is still sent once.
  EXPECT_EQ(Now(), start);
  EXPECT_EQ(EventsOf(WindowEventKind::Shown).size(), 1U);
  EXPECT_EQ(EventsOf(WindowEventKind::AnimationMidpoint).size(), 1U);
  EXPECT_EQ(GetWindowRect(popup->Hwnd()), popup->ShowingRect());
  EXPECT_EQ(popup->State(), PopupState::Shown);
}

TEST_F(PopupTest, AnEmptyPictureEndsItsSlideAtOnce) {
  Make();
  // A picture without size leaves no distance to slide, yet the popup must still reach Shown.
  ShowTrack(tb::CMyPicture(), "SystemTray", 100);
  EXPECT_EQ(popup->State(), PopupState::Shown);
  EXPECT_TRUE(GetWindowRect(popup->Hwnd()).IsEmpty());
}

TEST_F(PopupTest, ATransparentColourForcesABlendAtFullOpacity) {
  Make();
  const Rect inside{0, 0, 100, 100};
  std::vector<gfx::Bitmap> midpointScreens;
  // The screen is captured inside the event, since the fade is over by the time ShowTrack returns.
  onEvent = [&](const WindowEvent& e) {
    if (e.kind == WindowEventKind::AnimationMidpoint) midpointScreens.push_back(ComposeScreen());
  };
  const Millis start = Now();
  ShowTrack(Picture(200, 100, kRed, kRed), "topleft", 300, 1.0F, gfx::Region(inside));
  // ShowTrack set blend to false and transparency to 200; the cut-out colour overrides both.
  EXPECT_TRUE(popup->Blend());
  EXPECT_EQ(popup->Transparency(), 255);
  EXPECT_EQ(popup->Animation(), RevealAnimation::Blend);
  EXPECT_EQ(popup->Anchor(), PaintAnchor::ForBottom);
  // A fade takes the whole 300 ms, unlike a slide, which leaves out the pause after its last step.
  EXPECT_EQ(Now() - start, 300U);
  ASSERT_EQ(EventsOf(WindowEventKind::AnimationStart).size(), 1U);
  EXPECT_EQ(EventsOf(WindowEventKind::AnimationStart)[0].animation, AW_BLEND);
  EXPECT_EQ(GetProp(popup->Hwnd(), tb::kPopupOpacityProperty), 255);
  EXPECT_EQ(GetWindowRgn(popup->Hwnd()), gfx::Region(inside));
  // Half way the popup is half faded in; outside its shape the desktop shows.
  ASSERT_EQ(midpointScreens.size(), 1U);
  const gfx::Bitmap& screen = midpointScreens[0];
  // (1000, 700) lies far from the popup in the top left corner and gives the plain desktop colour.
  // (150, 50) is within the 200 x 100 picture but outside the 100 x 100 shape.
  const std::uint32_t backdrop = screen.Pixel(1000, 700);
  EXPECT_EQ(screen.Pixel(150, 50), backdrop);
  const std::uint32_t half = screen.Pixel(50, 50);
  EXPECT_GT(gfx::PixelRed(half), gfx::PixelRed(backdrop));
  EXPECT_LT(gfx::PixelRed(half), 255);
  // Shown, it is fully opaque.
  EXPECT_EQ(ComposeScreen().Pixel(50, 50), 0xFFFF0000U);
}

TEST_F(PopupTest, ASecondTrackWhileShownMovesAndRefreshesWithoutAnotherAnimation) {
  Make();
  ShowTrack(Picture(200, 100), "topleft");
  sim->ClearWindowEvents();
  const Millis start = Now();
  RunFor(1000);
  ShowTrack(Picture(300, 120, kGreen, kGreen), "bottomright");
  EXPECT_TRUE(EventsOf(WindowEventKind::AnimationStart).empty());
  EXPECT_EQ(popup->State(), PopupState::Shown);
  EXPECT_EQ(GetWindowRect(popup->Hwnd()), Rect::FromXywh(724, 648, 300, 120));
  const gfx::Bitmap* surface = GetWindowSurface(popup->Hwnd());
  ASSERT_NE(surface, nullptr);
  // (299, 119) is the last pixel of the new picture and lies outside the old 200 x 100 one, so the
  // surface must have grown with it.
  EXPECT_EQ(surface->Pixel(299, 119), gfx::PixelFromColour(kGreen));
  // The stay time starts again from the second placement.
  RunFor(2999);
  // By now 1000 + 2999 ms have passed since the first showing, so its own 3000 ms timer would have
  // hidden the popup.
  EXPECT_EQ(popup->State(), PopupState::Shown);
  RunFor(1);
  PumpPending();
  EXPECT_EQ(popup->State(), PopupState::Hidden);
  EXPECT_GE(Now() - start, 4000U);
}

TEST_F(PopupTest, TheStayTimerHidesWithTheSameSlideAndAllStatesArePublished) {
  Make();
  ShowTrack(Picture(200, 100), "topright");
  RunFor(3000);
  EXPECT_EQ(popup->State(), PopupState::Hidden);
  EXPECT_FALSE(IsWindowVisible(popup->Hwnd()));
  EXPECT_EQ(states, (std::vector<PopupState>{PopupState::Showing, PopupState::Shown, PopupState::Hiding,
                                             PopupState::Hidden}));
  const std::vector<WindowEvent> starts = EventsOf(WindowEventKind::AnimationStart);
  ASSERT_EQ(starts.size(), 2U);
  EXPECT_EQ(starts[1].animation, AW_SLIDE | AW_VER_POSITIVE | AW_HIDE);
  // Every state comes with the full rectangle of the showing, the hidden
  // one too, and the slide's facts.
  for (const tb::PublishedPopup& p : published) {
    EXPECT_EQ(p.rect, Rect::FromXywh(824, 0, 200, 100));
    EXPECT_EQ(p.animation, RevealAnimation::FromTop);
    EXPECT_EQ(p.anchor, PaintAnchor::ForTop);
    EXPECT_EQ(p.opacity, 200);
  }
}

TEST_F(PopupTest, HideAndRestoreFocusFadesABlendingPopupOutAndLeavesTheFocusAlone) {
  CreateParams params;
  params.className = "MJFrame";
  params.style = WS_POPUP;
  params.rect = {0, 0, 400, 300};
  const HWND frame = CreateWindowEx(params);
  ShowWindow(frame, SW_SHOW);
  ASSERT_EQ(GetForegroundWindow(), frame);
  Make();
  ShowTrack(Picture(200, 100));
  // The next track's skin fades: placed while shown, it only refreshes, and
  // the hide then fades.
  popup->SetBlend(true);
  popup->Place();
  PumpPending();
  const Millis start = Now();
  // The call returns only when the fade is done, so the clock has moved by the full 100 ms time to
  // hide.
  popup->HideAndRestoreFocus();
  EXPECT_EQ(Now() - start, 100U);
  EXPECT_EQ(popup->State(), PopupState::Hidden);
  EXPECT_FALSE(IsWindowVisible(popup->Hwnd()));
  EXPECT_EQ(GetForegroundWindow(), frame);
  // Once hidden it does nothing more.
  popup->HideAndRestoreFocus();
  EXPECT_EQ(Now() - start, 100U);
}

TEST_F(PopupTest, ThePaintAnchorShowsThePartOfThePictureNextToTheMovingEdge) {
  const struct {
    std::string_view position;
    std::uint32_t seen;
  } cases[] = {{"topright", kBlue}, {"bottomright", kRed}};
  for (const auto& c : cases) {
    // Each case needs a new popup, since one that is already shown would be refreshed without an
    // animation.
    Make();
    std::vector<std::uint32_t> seen;
    onEvent = [&](const WindowEvent& e) {
      if (e.kind != WindowEventKind::AnimationMidpoint) return;
      const gfx::Bitmap* surface = GetWindowSurface(e.hwnd);
      // At the midpoint 50 of 100 rows are visible. Coming from the top, the first visible row is
      // picture row 50, which is blue; coming from the bottom it is row 0, which is red.
      if (surface) seen.push_back(surface->Pixel(0, 0));
    };
    ShowTrack(Picture(200, 100), c.position);
    ASSERT_EQ(seen.size(), 1U) << c.position;
    EXPECT_EQ(seen[0], gfx::PixelFromColour(c.seen)) << c.position;
    // The handler refers to seen, which ends with this pass, while the next Make destroys the old
    // popup and may raise events.
    onEvent = nullptr;
  }
}

struct ZOrderCase {
  bool topmost;
  bool onTop;
};

class PopupZOrder : public PopupTest, public ::testing::WithParamInterface<ZOrderCase> {};

TEST_P(PopupZOrder, OnlyATopMostPopupRestacksItself) {
  Make(GetParam().topmost);
  CreateParams params;
  params.className = "Other";
  params.style = WS_POPUP | WS_VISIBLE;
  params.rect = {0, 0, 50, 50};
  // Created after the popup and visible from the start, this window stays above it unless showing
  // the popup brings it back to the top. The last entry of ZOrder is the top window.
  const HWND other = CreateWindowEx(params);
  ShowTrack(Picture(200, 100));
  const std::vector<HWND>& order = Desktop::Instance().Windows().ZOrder();
  EXPECT_EQ(order.back() == popup->Hwnd(), GetParam().onTop);
  EXPECT_EQ(order.back() == other, !GetParam().onTop);
  EXPECT_EQ((GetExStyle(popup->Hwnd()) & WS_EX_TOOLWINDOW) != 0, GetParam().topmost);
}

INSTANTIATE_TEST_SUITE_P(Both, PopupZOrder,
                         ::testing::Values(ZOrderCase{true, true}, ZOrderCase{false, false}));

// A new picture for a shown popup without a shape is drawn once, by the
// redraw that follows it, not also when it is set; taking a shape away
// redraws at once.
TEST_F(PopupTest, ANewPictureIsDrawnByTheRedrawThatFollowsIt) {
  Make();
  ShowTrack(Picture(20, 10), "topleft");
  RunFor(500);
  ASSERT_EQ(popup->State(), PopupState::Shown);
  sim->ClearWindowEvents();
  popup->SetImage(Picture(20, 10, kGreen, kGreen), std::nullopt, gfx::NoColour);
  EXPECT_TRUE(EventsOf(WindowEventKind::Painted).empty());
  RedrawWindow(popup->Hwnd(), RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(EventsOf(WindowEventKind::Painted).size(), 1u);
  EXPECT_EQ(GetWindowSurface(popup->Hwnd())->Pixel(19, 9), gfx::PixelFromColour(kGreen));

  popup->SetImage(Picture(20, 10), gfx::Region(Rect{0, 0, 10, 10}), kGreen);
  // The events of setting the shape are dropped, so any painting found below comes from taking it
  // away.
  sim->ClearWindowEvents();
  popup->SetImage(Picture(20, 10, kBlue, kBlue), std::nullopt, gfx::NoColour);
  EXPECT_FALSE(GetWindowRgn(popup->Hwnd()).has_value());
  EXPECT_FALSE(EventsOf(WindowEventKind::Painted).empty());
  EXPECT_EQ(GetWindowSurface(popup->Hwnd())->Pixel(0, 0), gfx::PixelFromColour(kBlue));
}

TEST_F(PopupTest, SaveImageFollowsTheShapeNotTheExtension) {
  testsupport::TempDir dir;
  Make();
  const std::string path = (dir.Path() / "Tunebeacon.jpg").string();
  popup->SetImage(Picture(20, 10), gfx::Region(Rect{0, 0, 10, 10}), kGreen);
  popup->SaveImage(path);
  // A PNG file has the byte 0x89 before the letters, hence the offset of 1; a JPEG file starts
  // with FF D8. A cut-out shape needs transparency, which JPEG cannot store.
  EXPECT_EQ(testsupport::ReadFile(path).substr(1, 3), "PNG");
  popup->SetImage(Picture(20, 10), std::nullopt, gfx::NoColour);
  EXPECT_FALSE(GetWindowRgn(popup->Hwnd()).has_value());
  popup->SaveImage(path);
  EXPECT_EQ(testsupport::ReadFile(path).substr(0, 2), "\xFF\xD8");
}

}  // namespace
