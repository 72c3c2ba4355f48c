#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "PixelArt.h"
#include "platform/gfx/DeviceContext.h"

namespace {

using gfx::Point;
using gfx::Rect;
using namespace gfxtest;

constexpr int kFar = std::numeric_limits<int>::max() / 2;

// Every primitive, aimed wholly outside the bitmap or at nothing, leaves the
// bitmap as it was (and, under the sanitizers, touches no memory outside it).
TEST(Degenerate, DrawingOutsideOrNothingChangesNoPixel) {
  const gfx::Bitmap picture = WhiteBitmap(4, 4);
  const gfx::Bitmap empty;
  const auto font = gfx::Font::Create({.family = "DejaVu Sans", .height = -13});
  const std::function<void(gfx::DeviceContext&)> draws[] = {
      [](auto& dc) {
        const Point line[] = {{-kFar, -5}, {kFar, -5}};
        dc.Polyline(line);
      },
      [](auto& dc) {
        dc.SelectPen(gfx::Pen::Solid(kBlack, 9));
        const Point line[] = {{-kFar, -kFar}, {kFar, -kFar}};
        dc.Polyline(line);
      },
      [](auto& dc) {
        dc.SelectPen({gfx::PenStyle::kDot, 1, kBlack});
        dc.RoundRect({-kFar, -kFar, -kFar / 2, -kFar / 2}, 40, 40);
      },
      [](auto& dc) {
        dc.Rectangle({2, 2, 2, 9});
      },
      [](auto& dc) {
        dc.Ellipse({10, 10, 30, 30});
      },
      [](auto& dc) {
        const Point polygon[] = {{-kFar, 0}, {-kFar + 5, 3}, {-kFar, 9}};
        dc.Polygon(polygon);
      },
      [](auto& dc) {
        Rect r{5, 5, 9, 9};
        dc.DrawEdge(r, gfx::kEdgeRaised, gfx::kBorderRect | gfx::kBorderMiddle);
      },
      [](auto& dc) {
        const gfx::TriVertex v[] = {{-kFar, 0, 0, 0, 0, 0}, {kFar, 3, 0, 0, 0, 0}, {0, kFar, 0, 0, 0, 0}};
        const gfx::GradientTriangle t[] = {{0, 1, 2}, {0, 1, 9}};
        dc.GradientFill(v, t);
        const gfx::GradientRect r[] = {{0, 0}, {-1, 2}};
        dc.GradientFill(v, r, gfx::GradientMode::kVertical);
      },
      [&picture](auto& dc) {
        dc.StretchBlit({-kFar, 0, -kFar + 3, 3}, picture, picture.Bounds());
      },
      [&empty](auto& dc) {
        dc.StretchBlit({0, 0, 4, 4}, empty, {0, 0, 4, 4});
      },
      [&picture](auto& dc) {
        dc.Blit({0, 0}, picture, {-kFar, -kFar, -kFar + 3, -kFar + 3});
      },
      [&picture](auto& dc) {
        dc.Blit({0, 0}, picture, {0, 0, 4, 4}, {.constantAlpha = 0});
      },
      [&font](auto& dc) {
        dc.SelectFont(font);
        dc.DrawText("far away", {kFar, kFar, kFar, kFar}, {.wordBreak = true, .endEllipsis = true});
        dc.DrawText("", {0, 0, 4, 4}, {});
        dc.TextOut({-kFar, 0}, "far");
      },
  };
  for (std::size_t i = 0; i < std::size(draws); ++i) {
    gfx::Bitmap target = WhiteBitmap(4, 4);
    gfx::DeviceContext dc(target);
    dc.IntersectClip({0, 0, 4, 4});
    dc.SelectBrush(gfx::Brush::Solid(kBlack));
    if (i == 3 || i == 4 || i == 6) dc.SetOrigin({kFar, 0});
    draws[i](dc);
    EXPECT_EQ(target, WhiteBitmap(4, 4)) << "draw " << i;
    gfx::Bitmap nothing;
    gfx::DeviceContext onEmpty(nothing);
    draws[i](onEmpty);
  }
}

TEST(Degenerate, NarrowBoxesStillEndEveryLine) {
  const auto font = gfx::Font::Create({.family = "DejaVu Sans", .height = -13});
  ASSERT_NE(font, nullptr);
  // Too narrow for any letter: word break puts one letter on each line.
  const gfx::TextLayout layout =
      gfx::LayOutText("abc", {0, 0, 0, 100}, {.wordBreak = true, .calcRect = true}, *font);
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_EQ(layout.lines[2].text, U"c");
  // An ellipsis that does not fit is all that is left of the line.
  EXPECT_EQ(gfx::LayOutText("abc", {0, 0, -5, 100}, {.endEllipsis = true}, *font).lines[0].text, U"...");
  // Malformed UTF-8 shows as replacement characters, and lone ampersands
  // vanish without reading past the end.
  EXPECT_EQ(gfx::LayOutText("a\xFF&", {0, 0, 100, 100}, {}, *font).lines[0].text, U"a\uFFFD");
}

}  // namespace
