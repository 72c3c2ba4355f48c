/*
 * Checks the small graphics value types against worked numbers: rectangle arithmetic, the two
 * colour layouts, the system colour table and the pixel bitmap. The tests share no state. Cropping
 * a bitmap relies on the same half-open rectangles that the first tests pin down.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Colour.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/SysColour.h"

namespace {

using gfx::Rect;

TEST(Rect, IsHalfOpen) {
  const Rect r{2, 3, 5, 7};
  EXPECT_EQ(r.Width(), 3);
  EXPECT_EQ(r.Height(), 4);
  EXPECT_TRUE(r.Contains(2, 3));
  EXPECT_TRUE(r.Contains(4, 6));
  EXPECT_FALSE(r.Contains(5, 6));
  EXPECT_FALSE(r.Contains(4, 7));
  EXPECT_TRUE((Rect{1, 1, 1, 5}.IsEmpty()));
  // Right 0 lies left of 1: an inverted rectangle counts as empty, too.
  EXPECT_TRUE((Rect{1, 1, 0, 5}.IsEmpty()));
}

TEST(Rect, IntersectAndUnion) {
  const Rect a{0, 0, 4, 4};
  EXPECT_EQ(a.Intersect({2, 2, 6, 6}), (Rect{2, 2, 4, 4}));
  // Touching rectangles share no pixel.
  EXPECT_TRUE(a.Intersect({4, 0, 8, 4}).IsEmpty());
  EXPECT_FALSE(a.Intersects({4, 0, 8, 4}));
  EXPECT_EQ(a.Union({6, 6, 7, 9}), (Rect{0, 0, 7, 9}));
  // An empty operand is ignored; plain minimum and maximum would give {0, 0, 9, 9}.
  EXPECT_EQ(a.Union({9, 9, 9, 9}), a);
  EXPECT_TRUE(a.Contains(Rect{1, 1, 4, 4}));
  EXPECT_FALSE(a.Contains(Rect{1, 1, 5, 4}));
  EXPECT_EQ(a.Offset(1, -1).Inflate(1, 2), (Rect{0, -3, 6, 5}));
}

TEST(Colour, ConvertsBetweenColourAndPixelLayouts) {
  const gfx::Colour orange = gfx::MakeColour(255, 128, 0);
  // Red sits in the low byte here, whereas a pixel has alpha on top and blue lowest.
  EXPECT_EQ(orange, 0x000080FFu);
  EXPECT_EQ(gfx::PixelFromColour(orange), 0xFFFF8000u);
  EXPECT_EQ(gfx::PixelFromColour(orange, 0x40), 0x40FF8000u);
  EXPECT_EQ(gfx::ColourFromPixel(0x12FF8000u), orange);
}

TEST(SysColour, ClassicSchemeAndInvalidIndexes) {
  EXPECT_EQ(gfx::SysColour(5), 0x00FFFFFFu);
  EXPECT_EQ(gfx::SysColour(gfx::kSysColourBtnFace), gfx::MakeColour(212, 208, 200));
  EXPECT_EQ(gfx::SysColour(gfx::kSysColour3dDkShadow), gfx::MakeColour(64, 64, 64));
  EXPECT_EQ(gfx::SysColour(28), gfx::MakeColour(192, 192, 192));
  // Index 28 is the last valid one; outside the table the result is 0.
  EXPECT_EQ(gfx::SysColour(29), 0u);
  EXPECT_EQ(gfx::SysColour(-1), 0u);
}

TEST(Bitmap, RowMajorWithoutPadding) {
  gfx::Bitmap b(3, 2, 0xFF000000u);
  EXPECT_EQ(b.Stride(), 3);
  b.Pixel(2, 1) = 7;
  // Index 5 is y * stride + x = 1 * 3 + 2.
  EXPECT_EQ(b.Pixels()[5], 7u);
  EXPECT_EQ(b.Row(1)[2], 7u);
  EXPECT_EQ(b.Pixel(0, 0), 0xFF000000u);
  EXPECT_TRUE(gfx::Bitmap(0, 5).IsEmpty());
  EXPECT_THROW(gfx::Bitmap(-1, 5), std::invalid_argument);
  EXPECT_THROW(gfx::Bitmap(1 << 15, 1 << 14), std::length_error);
}

TEST(Bitmap, CropKeepsThePartInside) {
  gfx::Bitmap b(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) b.Pixel(x, y) = static_cast<std::uint32_t>(10 * y + x);
  }
  // Clipped to {2, 1, 4, 3}, so the corners hold 10 * 1 + 2 = 12 and 10 * 2 + 3 = 23.
  const gfx::Bitmap part = b.Crop({2, 1, 9, 9});
  ASSERT_EQ(part.GetSize(), (gfx::Size{2, 2}));
  EXPECT_EQ(part.Pixel(0, 0), 12u);
  EXPECT_EQ(part.Pixel(1, 1), 23u);
  EXPECT_TRUE(b.Crop({5, 5, 8, 8}).IsEmpty());
}

}  // namespace
