/*
 * Checks the placement arithmetic of the popup with literal rectangles and texts, without creating
 * a window. The steps build on one another: DetectTaskbar yields an edge, ChoosePlacement combines
 * an edge with a position text into a corner, an anchor and an animation, and SlideRect and
 * PaintSource take that animation and anchor to work out a partly revealed window. Most checks are
 * tables of input and expected result, and no state is shared between tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "popup/PopupPlacement.h"

namespace {

using tb::ChoosePlacement;
using tb::DetectTaskbar;
using tb::PaintAnchor;
using tb::Placement;
using tb::RevealAnimation;
using tb::TaskbarEdge;

constexpr gfx::Size kScreen{1024, 768};

// Several flags may be set at once, but a single edge has to be chosen from them.
struct DetectionCase {
  gfx::Rect workArea;
  std::uint32_t flags;
  TaskbarEdge edge;
};

// Without a taskbar window the work area decides, with a 10-pixel margin.
const DetectionCase kWorkAreaCases[] = {
    {{0, 0, 1024, 768}, tb::kEdgeFlagBottom, TaskbarEdge::Bottom},
    {{0, 0, 1014, 758}, tb::kEdgeFlagBottom, TaskbarEdge::Bottom},
    {{0, 0, 1013, 768}, tb::kEdgeFlagRight, TaskbarEdge::Right},
    {{11, 0, 1024, 768}, tb::kEdgeFlagLeft, TaskbarEdge::Left},
    {{0, 11, 1024, 768}, tb::kEdgeFlagTop, TaskbarEdge::Top},
    {{0, 0, 1024, 757}, tb::kEdgeFlagBottom, TaskbarEdge::Bottom},
    {{11, 11, 1024, 768}, tb::kEdgeFlagLeft | tb::kEdgeFlagTop, TaskbarEdge::Top},
    {{0, 0, 1013, 757}, tb::kEdgeFlagRight | tb::kEdgeFlagBottom, TaskbarEdge::Bottom},
    {{11, 0, 1024, 757}, tb::kEdgeFlagLeft | tb::kEdgeFlagBottom, TaskbarEdge::Left},
};

// A gap of exactly 10, as in right = 1014, does not count, while 11, as in 1013, does. With no gap
// beyond the margin the result is Bottom. Where two sides qualify, Top wins over Left, Bottom over
// Right, and Left over Bottom.
TEST(DetectTaskbar, WithoutATaskbarWindowTheWorkAreaDecidesWithItsMargin) {
  for (const DetectionCase& c : kWorkAreaCases) {
    SCOPED_TRACE(testing::Message() << c.workArea.left << "," << c.workArea.top << "," << c.workArea.right
                                    << "," << c.workArea.bottom);
    const tb::TaskbarDetection d = DetectTaskbar(c.workArea, kScreen, nullptr);
    EXPECT_EQ(d.flags, c.flags);
    EXPECT_EQ(d.edge, c.edge);
  }
}

struct TrayCase {
  gfx::Rect tray;
  TaskbarEdge edge;
};

TEST(DetectTaskbar, TheTrayWindowDecidesWhenItTouchesTheBottomOrTopEdge) {
  const TrayCase cases[] = {
      {{0, 728, 1024, 768}, TaskbarEdge::Bottom},
      {{0, 0, 40, 768}, TaskbarEdge::Left},
      {{0, 0, 1024, 40}, TaskbarEdge::Top},
      {{984, 0, 1024, 768}, TaskbarEdge::Right},
  };
  // The work area says otherwise; the window wins.
  const gfx::Rect fullWork{0, 0, 1024, 768};
  // The full work area alone would give Bottom, so the other three edges can only come from the
  // tray. The upright bars at the left and right span the whole height and therefore touch the top
  // and bottom edges too.
  for (const TrayCase& c : cases) {
    EXPECT_EQ(DetectTaskbar(fullWork, kScreen, &c.tray).edge, c.edge);
  }
  // A tray window touching neither edge leaves it to the work area.
  const gfx::Rect floating{100, 100, 200, 140};
  // The left gap of 11 makes the fallback visible, since its answer differs from the default
  // Bottom.
  EXPECT_EQ(DetectTaskbar({11, 0, 1024, 768}, kScreen, &floating).edge, TaskbarEdge::Left);
}

struct PositionCase {
  std::string text;
  TaskbarEdge edge;
  Placement expected;
};

// A work area 1024 wide and a 301 x 100 picture.
constexpr gfx::Rect kWorkArea{0, 0, 1024, 768};
// Leaves 1024 - 301 = 723 across and 768 - 100 = 668 down. The odd width shows the rounding of
// centred positions: 723 / 2 becomes 361.
constexpr gfx::Size kPicture{301, 100};
constexpr Placement kTray{{723, 668}, PaintAnchor::ForBottom, RevealAnimation::FromBottom};

// A comma after at least one character makes the text a pair of numbers, with 0 for a part that
// has no digits, and the taskbar edge still sets anchor and animation. Named corners ignore case
// and bring their own anchor, whatever the edge. Other texts, including one that starts with a
// comma, fall back to the corner beside the taskbar.
TEST(ChoosePlacement, PositionTexts) {
  const PositionCase cases[] = {
      {"SystemTray", TaskbarEdge::Bottom, kTray},
      {"320,200", TaskbarEdge::Bottom, {{320, 200}, PaintAnchor::ForBottom, RevealAnimation::FromBottom}},
      {"320,200", TaskbarEdge::Left, {{320, 200}, PaintAnchor::ForLeft, RevealAnimation::FromLeft}},
      {" -12,+7px", TaskbarEdge::Bottom, {{-12, 7}, PaintAnchor::ForBottom, RevealAnimation::FromBottom}},
      {"x,y", TaskbarEdge::Bottom, {{0, 0}, PaintAnchor::ForBottom, RevealAnimation::FromBottom}},
      {",200", TaskbarEdge::Bottom, kTray},
      {"abc", TaskbarEdge::Bottom, kTray},
      {"", TaskbarEdge::Bottom, kTray},
      {"TopRight", TaskbarEdge::Bottom, {{723, 0}, PaintAnchor::ForTop, RevealAnimation::FromTop}},
      {"tOPrIGHT", TaskbarEdge::Left, {{723, 0}, PaintAnchor::ForTop, RevealAnimation::FromTop}},
      {"topleft", TaskbarEdge::Bottom, {{0, 0}, PaintAnchor::ForTop, RevealAnimation::FromTop}},
      {"TOPCENTRE", TaskbarEdge::Bottom, {{361, 0}, PaintAnchor::ForTop, RevealAnimation::FromTop}},
      {"bottomcenter", TaskbarEdge::Top, {{361, 668}, PaintAnchor::ForBottom, RevealAnimation::FromBottom}},
      {"BottomLeft", TaskbarEdge::Bottom, {{0, 668}, PaintAnchor::ForBottom, RevealAnimation::FromBottom}},
      {"bottomright", TaskbarEdge::Top, {{723, 668}, PaintAnchor::ForBottom, RevealAnimation::FromBottom}},
      {"Top", TaskbarEdge::Top, {{723, 0}, PaintAnchor::ForTop, RevealAnimation::FromTop}},
      {"Left", TaskbarEdge::Left, {{0, 668}, PaintAnchor::ForLeft, RevealAnimation::FromLeft}},
      {"Right", TaskbarEdge::Right, {{723, 668}, PaintAnchor::ForRight, RevealAnimation::FromRight}},
      // Only the first 255 characters count: a comma at index 254 does, one
      // at 255 does not.
      {"5" + std::string(253, ' ') + ",9",
       TaskbarEdge::Bottom,
       {{5, 0}, PaintAnchor::ForBottom, RevealAnimation::FromBottom}},
      {"5" + std::string(254, ' ') + ",9", TaskbarEdge::Bottom, kTray},
      {"topright" + std::string(300, 'x'), TaskbarEdge::Bottom, kTray},
  };
  // In the row with the comma at index 254, the 9 sits at index 255 and is cut off, which is why y
  // is 0 there. One more space pushes the comma out as well, and the text is no longer a pair.
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    EXPECT_EQ(ChoosePlacement(nullptr, c.text, c.edge, kWorkArea, kPicture), c.expected);
  }
}

// The text alone would give (723, 668) with the bottom anchor, so all three parts of the result
// show that the origin took over.
TEST(ChoosePlacement, AnOriginOverridesTheTextAndDropsFromTheTop) {
  const gfx::Point origin{40, 50};
  EXPECT_EQ(ChoosePlacement(&origin, "bottomright", TaskbarEdge::Bottom, kWorkArea, kPicture),
            (Placement{{40, 50}, PaintAnchor::ForTop, RevealAnimation::FromTop}));
}

// A division by two would round towards zero and give -150, so replacing the shift would move the
// picture by a pixel.
TEST(ChoosePlacement, CentringKeepsTheSignOfANegativeSpace) {
  // (0 - 301 - 0) >> 1 is -151: the shift rounds towards minus infinity.
  EXPECT_EQ(ChoosePlacement(nullptr, "topcenter", TaskbarEdge::Bottom, {0, 0, 0, 768}, kPicture).topLeft.x,
            -151);
}

// Leading white space and one sign are accepted, and reading stops at the first character that is
// not a digit. A space after the sign leaves no digits and gives 0. Values beyond the range of int
// are clamped to its ends.
TEST(ReadIntPrefix, ReadsAsAtoiDoesAndSaturates) {
  const std::pair<std::string, int> cases[] = {
      {"42", 42},
      {"  \t-7x", -7},
      {"+3", 3},
      {"", 0},
      {"abc", 0},
      {"- 5", 0},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(tb::ReadIntPrefix(text), value) << text;
}

TEST(SlideStepCount, TruncatesAndNeverGoesNegative) {
  const struct {
    int duration;
    float rate;
    unsigned steps;
  } cases[] = {
      {300, 0.75F, 22}, {300, 1.0F, 30}, {5, 0.75F, 0},   {13, 1.0F, 1},
      {0, 1.0F, 0},     {-50, 1.0F, 0},  {100, -1.0F, 0}, {2147483647, 1e30F, 4294967295U},
  };
  for (const auto& c : cases) EXPECT_EQ(tb::SlideStepCount(c.duration, c.rate), c.steps) << c.duration;
}

// With 30 pixels revealed, the edge the slide comes from stays put and the opposite one is
// derived: from the bottom, top = 300 - 30 = 270; from the right, left = 400 - 30 = 370.
TEST(SlideRect, EachSlideKeepsItsEdgeFixed) {
  const gfx::Rect full{100, 200, 400, 300};
  EXPECT_EQ(tb::SlideRect(RevealAnimation::FromTop, full, 30), (gfx::Rect{100, 200, 400, 230}));
  EXPECT_EQ(tb::SlideRect(RevealAnimation::FromBottom, full, 30), (gfx::Rect{100, 270, 400, 300}));
  EXPECT_EQ(tb::SlideRect(RevealAnimation::FromLeft, full, 30), (gfx::Rect{100, 200, 130, 300}));
  EXPECT_EQ(tb::SlideRect(RevealAnimation::FromRight, full, 30), (gfx::Rect{370, 200, 400, 300}));
}

// A window sliding in from the top shows the lower end of the picture first, so its source starts
// at 100 - 40 = 60; from the left it starts at 300 - 120 = 180. The other two anchors start at the
// picture's origin.
TEST(PaintSource, TheAnchorPicksThePartAPartlyRevealedWindowShows) {
  const gfx::Size picture{300, 100};
  const gfx::Size window{120, 40};
  EXPECT_EQ(tb::PaintSource(PaintAnchor::ForTop, picture, window), (gfx::Point{0, 60}));
  EXPECT_EQ(tb::PaintSource(PaintAnchor::ForLeft, picture, window), (gfx::Point{180, 0}));
  EXPECT_EQ(tb::PaintSource(PaintAnchor::ForRight, picture, window), (gfx::Point{0, 0}));
  EXPECT_EQ(tb::PaintSource(PaintAnchor::ForBottom, picture, window), (gfx::Point{0, 0}));
}

}  // namespace
