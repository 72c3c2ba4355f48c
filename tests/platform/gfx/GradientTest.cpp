#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gfx/DeviceContext.h"

namespace {

using gfx::GradientMode;
using gfx::TriVertex;

// 16-bit vertex channels as the skins make them from 8-bit colours.
TriVertex Vertex(int x, int y, int r, int g, int b) {
  return {x, y, static_cast<std::uint16_t>(r << 8), static_cast<std::uint16_t>(g << 8),
          static_cast<std::uint16_t>(b << 8), 0};
}

constexpr std::uint32_t kUntouched = 0x12345678;

void ExpectNear(std::uint32_t pixel, int r, int g, int b, int tolerance) {
  EXPECT_LE(std::abs(gfx::PixelRed(pixel) - r), tolerance) << std::hex << pixel;
  EXPECT_LE(std::abs(gfx::PixelGreen(pixel) - g), tolerance) << std::hex << pixel;
  EXPECT_LE(std::abs(gfx::PixelBlue(pixel) - b), tolerance) << std::hex << pixel;
}

TEST(GradientRect, HorizontalAndVerticalCornersExactMidpointsWithinOne) {
  for (GradientMode mode : {GradientMode::kHorizontal, GradientMode::kVertical}) {
    gfx::Bitmap bitmap(13, 11, kUntouched);
    gfx::DeviceContext dc(bitmap);
    const TriVertex v[] = {Vertex(1, 1, 10, 200, 0), Vertex(12, 10, 250, 0, 255)};
    const gfx::GradientRect mesh[] = {{0, 1}};
    dc.GradientFill(v, mesh, mode);
    // Right and bottom are excluded.
    EXPECT_EQ(bitmap.Pixel(0, 0), kUntouched);
    EXPECT_EQ(bitmap.Pixel(12, 5), kUntouched);
    EXPECT_EQ(bitmap.Pixel(5, 10), kUntouched);
    EXPECT_EQ(bitmap.Pixel(1, 1), gfx::MakePixel(255, 10, 200, 0));
    EXPECT_EQ(bitmap.Pixel(11, 9), gfx::MakePixel(255, 250, 0, 255));
    if (mode == GradientMode::kHorizontal) {
      // Every row alike; columns 1..11 run from start to stop.
      EXPECT_EQ(bitmap.Pixel(1, 9), bitmap.Pixel(1, 1));
      EXPECT_EQ(bitmap.Pixel(11, 1), gfx::MakePixel(255, 250, 0, 255));
      ExpectNear(bitmap.Pixel(6, 4), 130, 100, 127, 1);
    } else {
      EXPECT_EQ(bitmap.Pixel(11, 1), bitmap.Pixel(1, 1));
      EXPECT_EQ(bitmap.Pixel(1, 9), gfx::MakePixel(255, 250, 0, 255));
      // Rows 1..9: the middle row is 5.
      ExpectNear(bitmap.Pixel(4, 5), 130, 100, 127, 1);
    }
  }
}

TEST(GradientRect, VertexOrderDoesNotMatterAndBadIndexesAreSkipped) {
  gfx::Bitmap a(6, 4, kUntouched);
  gfx::Bitmap b(6, 4, kUntouched);
  const TriVertex forward[] = {Vertex(0, 0, 0, 0, 0), Vertex(6, 4, 255, 255, 255)};
  const TriVertex backward[] = {Vertex(6, 4, 255, 255, 255), Vertex(0, 0, 0, 0, 0)};
  const gfx::GradientRect mesh[] = {{0, 1}, {0, 7}};
  gfx::DeviceContext(a).GradientFill(forward, mesh, GradientMode::kHorizontal);
  gfx::DeviceContext(b).GradientFill(backward, mesh, GradientMode::kHorizontal);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Pixel(0, 0), gfx::MakePixel(255, 0, 0, 0));
  EXPECT_EQ(a.Pixel(5, 3), gfx::MakePixel(255, 255, 255, 255));
}

TEST(GradientTriangle, TwoTrianglesFillTheRectangleOnceFromTheStartCorner) {
  // The top-right corner start of the fill objects: vertex 0 at (R, T),
  // then (L, T), (L, B), (R, B), triangles (0, 1, 2) and (0, 2, 3).
  constexpr int kL = 2, kT = 1, kR = 18, kB = 11;
  const TriVertex v[] = {Vertex(kR, kT, 255, 0, 0), Vertex(kL, kT, 0, 0, 255), Vertex(kL, kB, 0, 0, 255),
                         Vertex(kR, kB, 0, 0, 255)};
  const gfx::GradientTriangle mesh[] = {{0, 1, 2}, {0, 2, 3}};
  gfx::Bitmap bitmap(20, 13, kUntouched);
  gfx::DeviceContext dc(bitmap);
  dc.GradientFill(v, mesh);
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const bool inside = x >= kL && x < kR && y >= kT && y < kB;
      EXPECT_EQ(bitmap.Pixel(x, y) != kUntouched, inside) << x << "," << y;
    }
  }
  // Blue plus red: the filled area sums to about 255 everywhere along the
  // fill, with no seam on the diagonal.
  for (int y = kT; y < kB; ++y) {
    for (int x = kL; x < kR; ++x) {
      const std::uint32_t p = bitmap.Pixel(x, y);
      EXPECT_NEAR(gfx::PixelRed(p) + gfx::PixelBlue(p), 255, 2) << x << "," << y;
    }
  }
  // The start vertex lies on the excluded right edge: the pixel next to it
  // is 15/16 of the way from the stop to the start colour, truncated
  // (0xFF00 * 15 / 16 = 61200, high byte 239). The far corner pixel lies on
  // the stop colours' edge and has their colour exactly.
  EXPECT_EQ(bitmap.Pixel(kR - 1, kT), gfx::MakePixel(255, 239, 0, 15));
  EXPECT_EQ(bitmap.Pixel(kL, kB - 1), gfx::MakePixel(255, 0, 0, 255));
}

TEST(GradientTriangle, PixelAtTheVertexIsExactAndMidpointIsWithinOne) {
  // Start at the top-left corner: vertex 0 sits on a pixel inside the fill.
  const TriVertex v[] = {Vertex(0, 0, 200, 100, 0), Vertex(10, 0, 0, 100, 200), Vertex(10, 10, 0, 100, 200),
                         Vertex(0, 10, 0, 100, 200)};
  const gfx::GradientTriangle mesh[] = {{0, 1, 2}, {0, 2, 3}};
  gfx::Bitmap bitmap(10, 10, kUntouched);
  gfx::DeviceContext dc(bitmap);
  dc.GradientFill(v, mesh);
  EXPECT_EQ(bitmap.Pixel(0, 0), gfx::MakePixel(255, 200, 100, 0));
  // (5, 0) lies halfway along the top edge, between vertex 0 and vertex 1.
  ExpectNear(bitmap.Pixel(5, 0), 100, 100, 100, 1);
  // (5, 5) on the diagonal is halfway between vertex 0 and vertex 2.
  ExpectNear(bitmap.Pixel(5, 5), 100, 100, 100, 1);
}

}  // namespace
