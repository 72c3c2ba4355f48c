#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/Region.h"

namespace {

using gfx::Rect;
using gfx::Region;

// Reads a region back as rows of '#' and '.' over a small window.
std::vector<std::string> Picture(const Region& r, int width, int height) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += r.Contains(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(Region, UnionOfOverlappingRects) {
  const Region r = Region(Rect{0, 0, 3, 2}).Union(Region(Rect{2, 1, 5, 3}));
  EXPECT_EQ(Picture(r, 6, 4), (std::vector<std::string>{"###...", "#####.", "..###.", "......"}));
  EXPECT_EQ(r.Bounds(), (Rect{0, 0, 5, 3}));
  EXPECT_EQ(r.Rects().size(), 3u);
}

TEST(Region, SetOperations) {
  const Region a(Rect{0, 0, 4, 4});
  const Region b(Rect{2, 2, 6, 6});
  EXPECT_EQ(a.Intersect(b), Region(Rect{2, 2, 4, 4}));
  EXPECT_EQ(Picture(a.Subtract(b), 4, 4), (std::vector<std::string>{"####", "####", "##..", "##.."}));
  EXPECT_EQ(a.Xor(b).Union(a.Intersect(b)), a.Union(b));
  EXPECT_TRUE(a.Intersect(Region(Rect{4, 0, 6, 4})).IsEmpty());
  // Two halves make the same representation as the whole.
  EXPECT_EQ(Region(Rect{0, 0, 2, 4}).Union(Region(Rect{2, 0, 4, 4})), a);
  EXPECT_EQ(Region(Rect{0, 0, 4, 2}).Union(Region(Rect{0, 2, 4, 4})), a);
}

TEST(Region, FromMaskWithStrideAndOrigin) {
  // 3 x 3 pixels in rows of 4 bytes; the fourth byte of each row is padding.
  const std::vector<std::uint8_t> mask = {1, 0, 1, 9, 1, 1, 1, 9, 0, 0, 0, 9};
  const Region r = Region::FromMask(mask, 3, 3, 4, {1, 1});
  EXPECT_EQ(Picture(r, 5, 4), (std::vector<std::string>{".....", ".#.#.", ".###.", "....."}));
  EXPECT_EQ(r.Bounds(), (Rect{1, 1, 4, 3}));
  EXPECT_TRUE(Region::FromMask(mask, 3, 4, 4).IsEmpty());  // mask too short
}

TEST(Region, OffsetAndEmpty) {
  Region r(Rect{0, 0, 2, 2});
  r.Offset(3, -1);
  EXPECT_EQ(r, Region(Rect{3, -1, 5, 1}));
  EXPECT_TRUE(Region(Rect{1, 1, 1, 3}).IsEmpty());
  EXPECT_TRUE(Region().Bounds().IsEmpty());
}

}  // namespace
