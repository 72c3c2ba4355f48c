#pragma once

#include <vector>

#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"

// The pixels of a box whose corners are rounded by an ellipse: a pixel
// belongs to the shape when its centre lies inside. An ellipse as wide and
// as tall as the box is an ellipse; a zero ellipse width or height is a plain
// rectangle. The shape is symmetric left to right and top to bottom, and
// every row holds one span.
namespace gfx {

class RoundedShape {
 public:
  struct Span {
    int left = 0;
    int right = 0;
    bool IsEmpty() const { return right <= left; }
  };

  // The ellipse is cut to the box's size; negative sizes count as 0.
  RoundedShape(const Rect& box, int ellipseWidth, int ellipseHeight);

  const Rect& Box() const { return box_; }
  // The span of row y; empty outside the box.
  Span SpanAt(int y) const;
  // The pixels of row y that touch the outside with an edge (the one-pixel
  // outline): up to two spans, appended to out.
  void BoundaryAt(int y, std::vector<Span>& out) const;
  // The outline pixels inside clip in order around the shape, clockwise from
  // the top left, for drawing it with a dash pattern. Only visible pixels
  // are listed, so a pattern on a shape cut by the clip starts at the first
  // visible pixel.
  std::vector<Point> BoundaryPath(const Rect& clip) const;

 private:
  Rect box_;
  double rx_ = 0;
  double ry_ = 0;
};

}  // namespace gfx
