/*
 * Tests the drawn shapes of a skin, gradient fills, lines, rectangles and borders, together with
 * the two word lists that turn ini text into a gradient direction or a pen style. The word tests
 * need no drawing. The others build a shape, from ini text or directly, and have the fixture
 * resolve its size against a small canvas and paint it. They then compare pixels at corners, along
 * edges and in the middle.
 */
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "settings/Colour.h"
#include "skins/CSkinObjectBorder.h"
#include "skins/CSkinObjectGradientFill.h"
#include "skins/CSkinObjectLine.h"
#include "skins/CSkinObjectRectangle.h"
#include "skins/PenStyleName.h"

namespace {

using tb::CSkinObjectGradientFill;

TEST(GradientDirection, NamesWithoutCaseThenTheFirstLetter) {
  // A full name wins whatever its case; otherwise the first letter decides, and a letter with no
  // meaning gives vertical. That is why "toprightbottom" falls to 2, the value for t, and
  // "bottomright" to 4, the value for b, although longer names starting that way mean 3 and 5.
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"horizontal", 0},         {"Hx", 0},
      {"vertical", 1},           {"Verical", 1},
      {"diagonal", 1},           {"", 1},
      {"topleftbottomright", 2}, {"t", 2},
      {"TOPRIGHTBOTTOMLEFT", 3}, {"toprightbottom", 2},
      {"bottomlefttopright", 4}, {"b", 4},
      {"BottomRightTopLeft", 5}, {"bottomright", 4},
  };
  for (const auto& c : cases) EXPECT_EQ(CSkinObjectGradientFill::DirectionFromText(c.text), c.value) << c.text;
}

TEST(PenStyleName, KnownNamesWithoutCaseElseSolid) {
  const struct {
    const char* name;
    gfx::PenStyle style;
  } cases[] = {{"PS_SOLID", gfx::PenStyle::kSolid},       {"PS_DASH", gfx::PenStyle::kDash},
               {"ps_dot", gfx::PenStyle::kDot},           {"Ps_DashDot", gfx::PenStyle::kDashDot},
               {"PS_DASHDOTDOT", gfx::PenStyle::kDashDotDot}, {"dotted", gfx::PenStyle::kSolid},
               {"", gfx::PenStyle::kSolid},               {"PS_NULL", gfx::PenStyle::kSolid}};
  for (const auto& c : cases) EXPECT_EQ(tb::PenStyleFromName(c.name), c.style) << c.name;
}

class ShapesTest : public skinstest::SkinFixture {};

TEST_F(ShapesTest, GradientWithNoKeysFillsThePopupDownFromActiveCaptionToWhite) {
  // Absent sizes are zero and so take the whole canvas, whatever its dimensions.
  const auto fill = CSkinObjectGradientFill::FromIni(Ini("[GradientFill 1]\n"), "GradientFill 1", "");
  EXPECT_EQ(fill->Direction(), CSkinObjectGradientFill::kVertical);
  EXPECT_EQ(fill->StartColour(), tb::ParseColour("COLOR_ACTIVECAPTION"));
  const gfx::Bitmap out = DrawOnto(*fill, 8, 16, 0xFF000000);
  // Converted back from pixel form, because a colour keeps red in its lowest byte and a pixel
  // keeps blue there.
  const gfx::Colour top = gfx::ColourFromPixel(out.Pixel(0, 0));
  EXPECT_EQ(top, fill->StartColour());
  EXPECT_EQ(gfx::ColourFromPixel(out.Pixel(7, 15)), 0x00FFFFFFu);
  // Each row is one colour.
  for (int y = 0; y < 16; ++y) EXPECT_EQ(out.Pixel(0, y), out.Pixel(7, y));
}

TEST_F(ShapesTest, GradientDirectionsPutTheStartColourAtTheirCorner) {
  // The start colour is red and the stop colour blue. A diagonal runs between opposite corners, so
  // direction 3 begins at the top right, (19, 0), and ends at (0, 19). The check asks for more
  // than 200 rather than 255, as a pixel beside the corner may already be slightly mixed.
  const struct {
    int direction;
    gfx::Point start;
    gfx::Point stop;
  } cases[] = {
      {0, {0, 5}, {19, 5}},   {1, {5, 0}, {5, 19}},  {2, {0, 0}, {19, 19}},
      {3, {19, 0}, {0, 19}},  {4, {0, 19}, {19, 0}}, {5, {19, 19}, {0, 0}},
  };
  for (const auto& c : cases) {
    CSkinObjectGradientFill fill(0, 0, 20, 20, 0x000000FF, 0x00FF0000, c.direction);
    const gfx::Bitmap out = DrawOnto(fill, 20, 20, 0xFF000000);
    EXPECT_GT(gfx::PixelRed(out.Pixel(c.start.x, c.start.y)), 200) << c.direction;
    EXPECT_GT(gfx::PixelBlue(out.Pixel(c.stop.x, c.stop.y)), 200) << c.direction;
  }
  // 6 is past the last direction and paints nothing instead of falling back to one.
  CSkinObjectGradientFill none(0, 0, 20, 20, 0x000000FF, 0x00FF0000, 6);
  EXPECT_EQ(DrawOnto(none, 20, 20, 0xFF000000), gfx::Bitmap(20, 20, 0xFF000000));
}

TEST_F(ShapesTest, DottedLineFromItsKeysAndAStyleWordDrawingSolid) {
  const auto dotted = tb::CSkinObjectLine::FromIni(
      Ini("[Line 1]\nLeft=1\nTop=2\nRight=11\nBottom=2\npenColor=Red\npenStyle=ps_dot\n"), "Line 1", "");
  EXPECT_EQ(dotted->GetPen(), (gfx::Pen{gfx::PenStyle::kDot, 1, 0x000000FF}));
  const gfx::Bitmap out = DrawOnto(*dotted, 14, 4);
  // The right end is exclusive, so the line covers the 10 pixels from 1 to 10. A dotted pen must
  // leave some of them red and some not, starting with a red one.
  int red = 0;
  for (int x = 1; x < 11; ++x) red += out.Pixel(x, 2) == 0xFFFF0000 ? 1 : 0;
  EXPECT_EQ(out.Pixel(1, 2), 0xFFFF0000);
  EXPECT_GT(red, 2);
  EXPECT_LT(red, 10);
  const auto solid = tb::CSkinObjectLine::FromIni(Ini("[L]\nRight=5\npenStyle=dotted\n"), "L", "");
  EXPECT_EQ(solid->GetPen().style, gfx::PenStyle::kSolid);
  EXPECT_EQ(solid->GetPen().colour, tb::ParseColour("COLOR_WINDOWTEXT"));
}

TEST_F(ShapesTest, RectangleOutlinesItsBoxAndNeverFills) {
  const auto rect = tb::CSkinObjectRectangle::FromIni(
      Ini("[R]\nLeft=1\nTop=1\nWidth=6\nHeight=-1\npenColor=Blue\n"), "R", "");
  // The negative height resolves to 8 - 1 - 1 = 6, so the box ends at 7 and its last outlined
  // pixel is 6.
  const gfx::Bitmap out = DrawOnto(*rect, 8, 8);
  EXPECT_EQ(rect->Box(), (gfx::Rect{1, 1, 7, 7}));
  EXPECT_EQ(out.Pixel(1, 1), 0xFF0000FF);
  EXPECT_EQ(out.Pixel(6, 6), 0xFF0000FF);
  EXPECT_EQ(out.Pixel(3, 3), 0xFFFFFFFF);
}

// Four one-pixel rings: raised outer, raised inner, sunken outer, sunken
// inner. A sunken ring's top-left colour is the bottom-right colour of the
// raised ring at the same depth, and the middle is left alone.
TEST_F(ShapesTest, BorderIsARaisedEdgeAroundASunkenOne) {
  tb::CSkinObjectBorder border(0, 0, 10, 10);
  // Along the diagonal, 0 to 3 are the top-left sides of the four rings and 9 to 6 their
  // bottom-right sides. The shades pair crosswise: the outer sunken ring at 2 matches the inner
  // raised one at 8, and the inner sunken ring at 3 matches the outer raised one at 9.
  const gfx::Bitmap out = DrawOnto(border, 10, 10, 0xFF123456);
  EXPECT_NE(out.Pixel(0, 0), out.Pixel(9, 9));
  EXPECT_NE(out.Pixel(1, 1), out.Pixel(8, 8));
  EXPECT_EQ(out.Pixel(2, 2), out.Pixel(8, 8));
  EXPECT_EQ(out.Pixel(3, 3), out.Pixel(9, 9));
  EXPECT_EQ(out.Pixel(7, 7), out.Pixel(1, 1));
  EXPECT_EQ(out.Pixel(6, 6), out.Pixel(0, 0));
  EXPECT_EQ(out.Pixel(4, 4), 0xFF123456u);
  EXPECT_EQ(out.Pixel(5, 5), 0xFF123456u);
}

}  // namespace
