#pragma once

#include "platform/gfx/Colour.h"

// A pen: how lines and outlines are drawn.
//
// Widths of 1 or less draw one-pixel lines that follow the dash style, with
// the gaps painted in the background colour when the background mode is
// opaque. Wider pens draw solid lines with round ends and joins whatever the
// style says, as the system draws a wide pen of a dash style. A colour of
// NoColour draws with its low 24 bits (white), the colour the system makes of
// that value.
namespace gfx {

// The system's pen style numbers.
enum class PenStyle { kSolid = 0, kDash = 1, kDot = 2, kDashDot = 3, kDashDotDot = 4, kNull = 5 };

struct Pen {
  PenStyle style = PenStyle::kSolid;
  int width = 1;
  Colour colour = 0;

  // The stock null pen: draws nothing.
  static constexpr Pen Null() { return {PenStyle::kNull, 1, 0}; }
  static constexpr Pen Solid(Colour colour, int width = 1) { return {PenStyle::kSolid, width, colour}; }

  friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

}  // namespace gfx
