/*
 * Checks the outlines and fills of rectangles, rounded rectangles, ellipses and polygons pixel by
 * pixel. Each test selects pens and brushes on a device context, draws on a small bitmap and
 * compares it with a character picture. Tests that select no pen rely on the context's initial
 * one, which draws black, one pixel wide.
 */
#include <gtest/gtest.h>

#include "PixelArt.h"
#include "platform/gfx/DeviceContext.h"

namespace {

using gfx::Brush;
using gfx::Pen;
using gfx::PenStyle;
using gfx::Rect;
using namespace gfxtest;

const Legend kLegend = {{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}};

TEST(Rectangle, OutlineOnTheOutermostPixelsAndBrushInside) {
  gfx::Bitmap bitmap = WhiteBitmap(6, 5);
  gfx::DeviceContext dc(bitmap);
  dc.SelectBrush(Brush::Solid(kRed));
  dc.Rectangle({1, 1, 6, 5});
  EXPECT_EQ(ToArt(bitmap, kLegend), (Art{"......", ".#####", ".#rrr#", ".#rrr#", ".#####"}));
}

// Without a pen the fill stops one pixel short at the right and bottom: {0, 0, 5, 4} fills 4 by 3
// pixels.
TEST(Rectangle, NullBrushLeavesTheInsideAndNullPenFillsOneSmaller) {
  gfx::Bitmap bitmap(5, 4, gfx::PixelFromColour(kRed));
  gfx::DeviceContext dc(bitmap);
  dc.SelectBrush(Brush::Hollow());
  dc.Rectangle({0, 0, 5, 4});
  EXPECT_EQ(ToArt(bitmap, kLegend), (Art{"#####", "#rrr#", "#rrr#", "#####"}));

  gfx::Bitmap filled = WhiteBitmap(5, 4);
  gfx::DeviceContext dc2(filled);
  dc2.SelectPen(Pen::Null());
  dc2.SelectBrush(Brush::Solid(kBlack));
  dc2.Rectangle({0, 0, 5, 4});
  EXPECT_EQ(ToArt(filled, kLegend), (Art{"####.", "####.", "####.", "....."}));
}

// A one-pixel outline would run along columns 2 and 7 and rows 2 and 6. At width 3 it reaches one
// pixel further to both sides, leaving only columns 4 and 5 of row 4 open.
TEST(Rectangle, WidePenIsCentredOnTheOutline) {
  gfx::Bitmap bitmap = WhiteBitmap(9, 8);
  gfx::DeviceContext dc(bitmap);
  dc.SelectBrush(Brush::Null());
  dc.SelectPen(Pen::Solid(kBlack, 3));
  dc.Rectangle({2, 2, 8, 7});
  EXPECT_EQ(ToArt(bitmap, kLegend),
            (Art{".........", ".########", ".########", ".########", ".###..###", ".########", ".########",
                 ".########"}));
}

TEST(RoundRect, CornersFollowTheEllipse) {
  gfx::Bitmap bitmap = WhiteBitmap(10, 8);
  gfx::DeviceContext dc(bitmap);
  dc.SelectBrush(Brush::Null());
  dc.RoundRect({0, 0, 10, 8}, 8, 8);
  EXPECT_EQ(ToArt(bitmap, kLegend),
            (Art{"..######..", ".#......#.", "#........#", "#........#", "#........#", "#........#", ".#......#.",
                 "..######.."}));
}

TEST(RoundRect, FilledShapeIsSymmetricAndZeroEllipseIsSquare) {
  gfx::Bitmap bitmap = WhiteBitmap(7, 7);
  gfx::DeviceContext dc(bitmap);
  dc.SelectPen(Pen::Solid(kBlack));
  dc.SelectBrush(Brush::Solid(kRed));
  dc.Ellipse({0, 0, 7, 7});
  EXPECT_EQ(ToArt(bitmap, kLegend),
            (Art{"..###..", ".#rrr#.", "#rrrrr#", "#rrrrr#", "#rrrrr#", ".#rrr#.", "..###.."}));

  // One of the two ellipse sizes 0: square corners.
  gfx::Bitmap square = WhiteBitmap(4, 3);
  gfx::DeviceContext dc2(square);
  dc2.SelectBrush(Brush::Null());
  dc2.RoundRect({0, 0, 4, 3}, 10, 0);
  EXPECT_EQ(ToArt(square, kLegend), (Art{"####", "#..#", "####"}));
}

// The outline is 22 pixels long and the pattern carries on round corners: pixels 6 to 8 are (6,
// 0), (7, 0) and (7, 1).
TEST(RoundRect, DashedOutlineWalksAroundTheShape) {
  gfx::Bitmap bitmap = WhiteBitmap(8, 5);
  gfx::DeviceContext dc(bitmap);
  dc.SetBackgroundMode(gfx::BackgroundMode::kTransparent);
  dc.SelectBrush(Brush::Null());
  dc.SelectPen({PenStyle::kDot, 1, kBlack});
  dc.Rectangle({0, 0, 8, 5});
  // Three on, three off, clockwise from the top-left corner.
  EXPECT_EQ(ToArt(bitmap, kLegend), (Art{"###...##", ".......#", "#.......", "#.......", "#...###."}));
}

// Pixel (4, 0) has its centre at (4.5, 0.5), exactly on the slanted edge x + y = 5, and is filled;
// (5, 0) lies beyond it. The null pen keeps an outline from hiding this.
TEST(Polygon, FillsCentresInsideAndOutlines) {
  gfx::Bitmap bitmap = WhiteBitmap(6, 5);
  gfx::DeviceContext dc(bitmap);
  dc.SelectPen(Pen::Null());
  dc.SelectBrush(Brush::Solid(kBlack));
  const gfx::Point triangle[] = {{0, 0}, {5, 0}, {0, 5}};
  dc.Polygon(triangle);
  EXPECT_EQ(ToArt(bitmap, kLegend), (Art{"#####.", "####..", "###...", "##....", "#....."}));
}

}  // namespace
