/*
 * Pins down the behaviour skin objects share: sizes relative to the popup, hit testing, text keys,
 * gradient vertex colours and tooltips. A border object gives access to all but the tooltips.
 * Resolving a size fixes the box, and the box is what hit testing goes by. The tooltip test alone
 * needs a host with tracks, so it alone uses the skin fixture.
 */
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "skins/CSkinObjectBorder.h"

namespace {

using tb::CSkinObjectBorder;
using tb::TrackSelector;

struct ResolveCase {
  int left;
  int width;
  int firstWidth;
  int secondWidth;
};

// The popup is 300 wide; a second resolution against 300 again.
TEST(ResolveSize, RelativeWidthsResolveOnceAndZeroAgain) {
  // From left 20 in a 300 wide popup, 280 remain. Zero takes all of it, -30 stops 30 short at 250,
  // and -400 would be negative and is held at 0. A positive result is then fixed, but that 0 means
  // "take the rest" again on the second call and becomes 280.
  const ResolveCase cases[] = {
      {20, 0, 280, 280},
      {20, -30, 250, 250},
      {20, -400, 0, 280},
      {20, 50, 50, 50},
  };
  for (const ResolveCase& c : cases) {
    // The constructor takes top before left, then width and height.
    CSkinObjectBorder object(5, c.left, c.width, c.width);
    object.ResolveSize(300, 300);
    EXPECT_EQ(object.Width(), c.firstWidth) << c.width;
    EXPECT_EQ(object.Box().right, c.left + c.firstWidth);
    object.ResolveSize(300, 300);
    EXPECT_EQ(object.Width(), c.secondWidth) << c.width;
  }
}

TEST(ResolveSize, HeightFromTheBottomEdge) {
  CSkinObjectBorder object(10, 0, 5, -20);
  // 100 - 10 - 20 = 70, which leaves the bottom edge 20 above the popup's.
  object.ResolveSize(100, 100);
  EXPECT_EQ(object.Height(), 70);
  EXPECT_EQ(object.Box(), (gfx::Rect{0, 10, 5, 80}));
  // A later, larger popup does not move an already resolved size.
  object.ResolveSize(500, 500);
  EXPECT_EQ(object.Height(), 70);
}

TEST(HitTest, LeftAndTopEdgesInsideRightAndBottomOutside) {
  // The box covers columns 20 to 49 and rows 10 to 49.
  const CSkinObjectBorder object(10, 20, 30, 40);
  const struct {
    gfx::Point p;
    bool inside;
  } cases[] = {{{20, 10}, true}, {{49, 49}, true}, {{50, 20}, false}, {{25, 50}, false}, {{19, 20}, false}};
  for (const auto& c : cases) EXPECT_EQ(object.HitTest(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(TextKeys, SetTrackAlignmentAndDirection) {
  CSkinObjectBorder object(0, 0, 1, 1);
  // One object is reused, so an empty or unknown text has to put the default back rather than keep
  // the last value. The first letter is enough, which makes "nope" mean next.
  const struct {
    const char* text;
    TrackSelector track;
  } tracks[] = {{"next", TrackSelector::kNext},     {"N", TrackSelector::kNext},
                {"nope", TrackSelector::kNext},     {"", TrackSelector::kCurrent},
                {"current", TrackSelector::kCurrent}, {"Previous", TrackSelector::kPrevious},
                {"xyz", TrackSelector::kCurrent}};
  for (const auto& c : tracks) {
    object.SetTrack(c.text);
    EXPECT_EQ(object.GetTrack(), c.track) << c.text;
  }
  const struct {
    const char* text;
    int alignment;
  } alignments[] = {{"Centre", 1}, {"center", 1}, {"c", 1}, {"Right", 2}, {"left", 0}, {"", 0}, {"middle", 0}};
  for (const auto& c : alignments) {
    object.SetAlignment(c.text);
    EXPECT_EQ(object.GetAlignment(), c.alignment) << c.text;
  }
  const struct {
    const char* text;
    bool horizontal;
  } directions[] = {{"V", false}, {"vertical", false}, {"H", true}, {"", true}, {"up", true}};
  for (const auto& c : directions) {
    object.SetDirection(c.text);
    EXPECT_EQ(object.IsHorizontal(), c.horizontal) << c.text;
  }
}

TEST(ColourToVertex, EightBitChannelsInTheHighByteAndThePositionKept) {
  const CSkinObjectBorder object(0, 0, 1, 1);
  gfx::TriVertex vertex{7, 9, 1, 1, 1, 1};
  // Red is the lowest byte of the colour: 0x01 becomes 0x0100, 0x80 becomes 0x8000 and 0xFF
  // becomes 0xFF00.
  object.ColourToVertex(0x00FF8001, vertex);
  EXPECT_EQ(vertex.red, 0x0100);
  EXPECT_EQ(vertex.green, 0x8000);
  EXPECT_EQ(vertex.blue, 0xFF00);
  EXPECT_EQ(vertex.alpha, 0);
  EXPECT_EQ(vertex.x, 7);
  EXPECT_EQ(vertex.y, 9);
  object.ColourToVertex(gfx::NoColour, vertex);
  EXPECT_EQ(vertex.red, 0xFF00);
  EXPECT_EQ(vertex.blue, 0xFF00);
}

class ToolTipTest : public skinstest::SkinFixture {};

// The shape classes have no tooltip key; a thumbnail carries the base's.
TEST_F(ToolTipTest, TemplatesExpandAgainstTheHostAtTheMomentOfTheCall) {
  struct TipObject : tb::CSkinObjectBase {
    explicit TipObject(std::string tip) : CSkinObjectBase(0, 0, 1, 1, std::move(tip)) {}
    tb::SkinObjectType GetType() const override { return tb::SkinObjectType::kBorder; }
    void Draw(tb::SkinDrawContext&) override {}
  };
  // An escape counts as a token too, since expanding it changes the text: the backslash and the t
  // become one tab.
  const struct {
    const char* tip;
    const char* expected;
    bool hasTokens;
  } cases[] = {{"<Name>", "Title 2", true},
               {"plain words", "plain words", false},
               {"a\\tb", "a\tb", true},
               {"", "", false}};
  for (const auto& c : cases) {
    const TipObject object(c.tip);
    EXPECT_EQ(object.ToolTipHasTokens(), c.hasTokens) << c.tip;
    std::string out;
    object.GetToolTip(out);
    EXPECT_EQ(out, c.expected) << c.tip;
  }
  const TipObject object("<Name>");
  // The position counts from zero, so 2 is the third track. The object already exists when it
  // changes, so the template must be expanded anew on each call.
  Music().playlistPosition = 2;
  std::string out;
  object.GetToolTip(out);
  EXPECT_EQ(out, "Title 3");
}

}  // namespace
