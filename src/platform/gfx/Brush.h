#pragma once

#include "platform/gfx/Colour.h"

// A brush: how the insides of rectangles, rounded rectangles, ellipses and
// polygons are filled. The stock null brush, also called the hollow brush,
// leaves them unfilled. A solid brush of NoColour fills with its low 24 bits
// (white).
namespace gfx {

struct Brush {
  enum class Style { kSolid, kNull };

  Style style = Style::kSolid;
  Colour colour = 0x00FFFFFF;

  static constexpr Brush Solid(Colour colour) { return {Style::kSolid, colour}; }
  static constexpr Brush Null() { return {Style::kNull, 0}; }
  static constexpr Brush Hollow() { return Null(); }

  constexpr bool IsNull() const { return style == Style::kNull; }

  friend constexpr bool operator==(const Brush&, const Brush&) = default;
};

}  // namespace gfx
