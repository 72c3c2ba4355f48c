/*
 * Checks the pixels that edges and button frames paint, and how edge drawing changes its
 * rectangle. Each check starts from a solid red bitmap, draws through a device context bound to
 * it, and reads the bitmap back as rows of characters to compare with a picture. DrawEdge updates
 * the caller's rectangle when asked to adjust, so consecutive calls nest one border inside
 * another.
 */
#include <gtest/gtest.h>

#include "PixelArt.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/SysColour.h"

namespace {

using gfx::Rect;
using namespace gfxtest;

// Highlight, light, face, shadow, dark shadow. In the classic scheme light and
// face are the same colour, so both read 'f'.
const Legend kLegend = {{kRed, '.'},
                        {gfx::SysColour(gfx::kSysColourBtnHighlight), 'H'},
                        {gfx::SysColour(gfx::kSysColour3dLight), 'f'},
                        {gfx::SysColour(gfx::kSysColourBtnShadow), 's'},
                        {gfx::SysColour(gfx::kSysColour3dDkShadow), 'D'}};

// Red reads '.' in the legend, so a dot in a picture marks a pixel the drawing left alone.
gfx::Bitmap RedBitmap(int width, int height) { return gfx::Bitmap(width, height, gfx::PixelFromColour(kRed)); }

struct EdgeCase {
  // Ends the generated test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  unsigned edge;
  unsigned flags;
  Art expected;
  Rect adjusted;  // the rectangle afterwards
};

// With kBorderAdjust each layer takes one pixel off every side drawn: two layers turn {0, 0, 6, 5}
// into {2, 2, 4, 3}, the outer one alone gives {1, 1, 5, 4}. Without the flag the rectangle is
// unchanged.
const EdgeCase kEdgeCases[] = {
    {"raised", gfx::kEdgeRaised, gfx::kBorderRect, {"fffffD", "fHHHsD", "fH..sD", "fssssD", "DDDDDD"}, {0, 0, 6, 5}},
    {"sunken", gfx::kEdgeSunken, gfx::kBorderRect | gfx::kBorderAdjust,
     {"sssssH", "sDDDfH", "sD..fH", "sffffH", "HHHHHH"}, {2, 2, 4, 3}},
    {"raisedOuterOnly", gfx::kEdgeRaisedOuter, gfx::kBorderRect | gfx::kBorderAdjust,
     {"fffffD", "f....D", "f....D", "f....D", "DDDDDD"}, {1, 1, 5, 4}},
    {"topAndLeftOnly", gfx::kEdgeSunken, gfx::kBorderTop | gfx::kBorderLeft | gfx::kBorderAdjust,
     {"ssssss", "sDDDDD", "sD....", "sD....", "sD...."}, {2, 2, 6, 5}},
    {"etched", gfx::kEdgeEtched, gfx::kBorderRect, {"sssssH", "sHHHsH", "sH..sH", "sssssH", "HHHHHH"},
     {0, 0, 6, 5}},
};

class Edges : public testing::TestWithParam<EdgeCase> {};

TEST_P(Edges, DrawsBothLayersAndAdjusts) {
  const EdgeCase& c = GetParam();
  gfx::Bitmap bitmap = RedBitmap(6, 5);
  gfx::DeviceContext dc(bitmap);
  Rect r{0, 0, 6, 5};
  dc.DrawEdge(r, c.edge, c.flags);
  EXPECT_EQ(ToArt(bitmap, kLegend), c.expected);
  EXPECT_EQ(r, c.adjusted);
}

INSTANTIATE_TEST_SUITE_P(Gfx, Edges, testing::ValuesIn(kEdgeCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The first call shrinks r to {2, 2, 7, 6} and the second to {4, 4, 5, 4}, which has no height, so
// no dot is left inside. The origin shifts the picture by one pixel, but r stays in logical
// coordinates.
TEST(Edges, RaisedThenSunkenWithAdjustMakesAFourLineBorder) {
  gfx::Bitmap bitmap = RedBitmap(10, 9);
  gfx::DeviceContext dc(bitmap);
  dc.SetOrigin({1, 1});
  Rect r{0, 0, 9, 8};
  dc.DrawEdge(r, gfx::kEdgeRaised, gfx::kBorderRect | gfx::kBorderAdjust);
  dc.DrawEdge(r, gfx::kEdgeSunken, gfx::kBorderRect | gfx::kBorderAdjust);
  EXPECT_EQ(r, (Rect{4, 4, 5, 4}));
  EXPECT_EQ(ToArt(bitmap, kLegend), (Art{"..........",  //
                                         ".ffffffffD",  //
                                         ".fHHHHHHsD",  //
                                         ".fHssssHsD",  //
                                         ".fHsDDfHsD",  //
                                         ".fHsfffHsD",  //
                                         ".fHHHHHHsD",  //
                                         ".fsssssssD",  //
                                         ".DDDDDDDDD"}));
}

TEST(ButtonFrame, FlatPushedAndTransparent) {
  struct Case {
    gfx::ButtonFrameStyle style;
    Art expected;
  };
  // The frame is two pixels deep, so in a 5 by 5 square only the centre pixel shows whether the
  // face was filled.
  const Case cases[] = {
      {{.pushed = false, .flat = true, .transparent = true}, {"sssss", "sfffs", "sf.fs", "sfffs", "sssss"}},
      {{.pushed = true, .flat = false, .transparent = true}, {"DDDDH", "DssfH", "Ds.fH", "DfffH", "HHHHH"}},
      {{.pushed = false, .flat = false, .transparent = true}, {"HHHHD", "HffsD", "Hf.sD", "HsssD", "DDDDD"}},
      // Not transparent: the face is filled too.
      {{.pushed = false, .flat = true, .transparent = false}, {"sssss", "sfffs", "sfffs", "sfffs", "sssss"}},
  };
  for (const Case& c : cases) {
    gfx::Bitmap bitmap = RedBitmap(5, 5);
    gfx::DeviceContext dc(bitmap);
    dc.DrawButtonFrame({0, 0, 5, 5}, c.style);
    EXPECT_EQ(ToArt(bitmap, kLegend), c.expected) << c.style.pushed << c.style.flat << c.style.transparent;
  }
}

}  // namespace
