#pragma once

#include <cstdint>

#include "platform/gfx/Canvas.h"

// Gradient fills from vertices with 16-bit colour channels (the 8-bit value
// in the high byte, so 255 is 0xFF00). Filled pixels take the high byte of
// the interpolated channel and are opaque: the vertices' alpha is not used.
namespace gfx {

struct TriVertex {
  int x = 0;
  int y = 0;
  std::uint16_t red = 0;
  std::uint16_t green = 0;
  std::uint16_t blue = 0;
  std::uint16_t alpha = 0;
};

enum class GradientMode { kHorizontal, kVertical };

// Fills the rectangle spanned by two vertices (right and bottom excluded,
// whichever vertex comes first). Horizontal: the first column has a's
// colour and the last column b's, in between each column is interpolated;
// vertical likewise from the top row to the bottom row. In device
// coordinates.
void PaintGradientRect(Canvas& canvas, const TriVertex& a, const TriVertex& b, GradientMode mode);

// Triangles with a vertex farther out than this from the origin, in either
// direction, are not drawn (their weights would pass 64 bits).
inline constexpr int kMaxTriangleCoordinate = 1 << 20;

// Fills a triangle, interpolating the three vertex colours by barycentric
// weight at each pixel centre. A pixel centre on an edge belongs to the
// triangle when the edge is a top or left edge, so triangles that share an
// edge never paint a pixel twice and the far corners of a rectangle split
// into two triangles stay outside. In device coordinates.
void PaintGradientTriangle(Canvas& canvas, const TriVertex& a, const TriVertex& b, const TriVertex& c);

}  // namespace gfx
