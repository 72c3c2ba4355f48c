#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/Rect.h"

// A set of pixels, kept as horizontal bands: each band covers the rows
// top <= y < bottom and holds the same sorted, disjoint, non-touching
// half-open spans [left, right) on each of them. Bands are sorted, do not
// overlap, and two touching bands never hold equal spans (they are merged),
// so equal sets of pixels have equal representations and operator== compares
// sets. A Region is a value.
namespace gfx {

class Region {
 public:
  struct Span {
    int left = 0;
    int right = 0;
    friend constexpr bool operator==(const Span&, const Span&) = default;
  };
  struct Band {
    int top = 0;
    int bottom = 0;
    std::vector<Span> spans;
    friend bool operator==(const Band&, const Band&) = default;
  };

  Region() = default;
  // The pixels of one rectangle; an empty rectangle gives an empty region.
  explicit Region(const Rect& rect);

  // The pixels whose mask byte is not zero. The mask holds height rows of
  // stride bytes, the first width of each being pixels 0..width-1; the region
  // is placed with mask pixel (0, 0) at origin. The caller guarantees
  // mask.size() >= (height - 1) * stride + width; a shorter mask gives an
  // empty region.
  static Region FromMask(std::span<const std::uint8_t> mask, int width, int height, int stride,
                         Point origin = {});

  bool IsEmpty() const { return bands_.empty(); }
  bool Contains(Point p) const;
  bool Contains(int x, int y) const { return Contains(Point{x, y}); }
  // The smallest rectangle holding every pixel; an empty rectangle for an
  // empty region.
  Rect Bounds() const;

  void Offset(int dx, int dy);

  Region Union(const Region& other) const;
  Region Intersect(const Region& other) const;
  Region Subtract(const Region& other) const;
  Region Xor(const Region& other) const;

  const std::vector<Band>& Bands() const { return bands_; }
  // The region as disjoint rectangles, one per span of each band, sorted by
  // top and then left.
  std::vector<Rect> Rects() const;

  friend bool operator==(const Region&, const Region&) = default;

 private:
  enum class Op { kUnion, kIntersect, kSubtract, kXor };
  Region Combine(const Region& other, Op op) const;
  // Appends rows [top, bottom) holding spans, merging with the last band when
  // it touches and holds the same spans. Empty span lists are dropped.
  void AppendBand(int top, int bottom, std::vector<Span> spans);

  std::vector<Band> bands_;
};

}  // namespace gfx
