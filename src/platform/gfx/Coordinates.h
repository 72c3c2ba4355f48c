#pragma once

#include <algorithm>

#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"

// The range of coordinates the drawing code works in. Values from outside
// (picture files, skin settings) may be anything; they are cut to
// +-kCoordinateLimit on the way in, far beyond any bitmap, so that sums and
// differences of two coordinates, an origin and a pen's reach never leave
// the range of int.
namespace gfx {

inline constexpr int kCoordinateLimit = 1 << 28;

constexpr int LimitCoordinate(int v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }
constexpr Point LimitCoordinates(Point p) { return {LimitCoordinate(p.x), LimitCoordinate(p.y)}; }
constexpr Rect LimitCoordinates(const Rect& r) {
  return {LimitCoordinate(r.left), LimitCoordinate(r.top), LimitCoordinate(r.right),
          LimitCoordinate(r.bottom)};
}

}  // namespace gfx
