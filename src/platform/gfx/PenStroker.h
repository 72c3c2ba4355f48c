#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/Point.h"

// Rasterises the lines of one pen in device coordinates.
//
// One-pixel pens follow the line pixel by pixel from its start up to, not
// including, its end point, the way the system draws a line; the dash
// pattern runs on from one segment of a polyline into the next. Wide pens
// cover every pixel whose centre lies closer than half the width to a
// segment (round ends and joins); an even width puts the extra pixel above
// and to the left of the line.
namespace gfx {

class PenStroker {
 public:
  // Wider pens draw as this wide (16 million pixels), which keeps their
  // arithmetic in range.
  static constexpr int kMaxWidth = 1 << 24;

  // gapPixel: the pixel painted into the gaps of a dashed one-pixel line, or
  // nothing to leave them untouched (a transparent background).
  PenStroker(Canvas& canvas, const Pen& pen, std::optional<std::uint32_t> gapPixel);

  // Draws segments between consecutive points; closed adds the segment back
  // to the first point. Fewer than two points draw nothing.
  void Polyline(std::span<const Point> points, bool closed);

  // The dash pattern of a one-pixel pen as alternating on and off run
  // lengths, starting with "on"; empty for a solid pen.
  static std::span<const int> DashPattern(PenStyle style);
  // Whether the step-th pixel along a one-pixel line of this style is drawn
  // with the pen (true) or falls in a gap.
  static bool DashOn(std::span<const int> pattern, int step);

 private:
  // How far outside the clip a wide segment may reach before its ends are
  // pulled in.
  static constexpr int kWindowMargin = 1 << 22;

  void CosmeticSegment(Point a, Point b);
  void WideSegment(Point a, Point b);
  // Cuts the segment to the clip grown by kWindowMargin and the pen width;
  // false when nothing of it is left.
  bool ClipToWindow(Point& a, Point& b) const;

  Canvas& canvas_;
  Pen pen_;
  std::uint32_t pixel_;
  std::optional<std::uint32_t> gapPixel_;
  std::span<const int> pattern_;
  // The length of the dash pattern, and how far into it the next pixel is.
  int period_;
  std::int64_t step_ = 0;
};

}  // namespace gfx
