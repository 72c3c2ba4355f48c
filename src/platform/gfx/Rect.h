#pragma once

#include <algorithm>

#include "platform/gfx/Point.h"
#include "platform/gfx/Size.h"

// A half-open rectangle: it holds the pixels x with left <= x < right and y
// with top <= y < bottom, so right and bottom are the first pixels outside.
// A rectangle whose right is not past its left (or bottom past its top) is
// empty; empty rectangles keep their coordinates so a caller can still read
// where they were.
namespace gfx {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect FromPointSize(Point origin, Size size) {
    return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
  }
  static constexpr Rect FromXywh(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
  }

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr Size GetSize() const { return {Width(), Height()}; }
  constexpr Point TopLeft() const { return {left, top}; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

  constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr bool Contains(int x, int y) const { return Contains(Point{x, y}); }
  // True when every pixel of other lies inside; an empty other is contained
  // by any rectangle.
  constexpr bool Contains(const Rect& other) const {
    return other.IsEmpty() ||
           (other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom);
  }

  // The pixels both rectangles hold; an empty rectangle when they do not
  // overlap.
  constexpr Rect Intersect(const Rect& other) const {
    Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
           std::min(bottom, other.bottom)};
    return r.IsEmpty() ? Rect{} : r;
  }
  constexpr bool Intersects(const Rect& other) const { return !Intersect(other).IsEmpty(); }

  // The smallest rectangle holding both; an empty operand is ignored.
  constexpr Rect Union(const Rect& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }

  constexpr Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  // Grows each side outwards by dx and dy (negative values shrink).
  constexpr Rect Inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace gfx
