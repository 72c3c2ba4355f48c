#include "platform/gfx/RoundedShape.h"

#include <algorithm>
#include <cmath>

namespace gfx {

RoundedShape::RoundedShape(const Rect& box, int ellipseWidth, int ellipseHeight) : box_(box) {
  if (box.IsEmpty()) return;
  const int ew = std::clamp(ellipseWidth, 0, box.Width());
  const int eh = std::clamp(ellipseHeight, 0, box.Height());
  if (ew > 0 && eh > 0) {
    rx_ = ew / 2.0;
    ry_ = eh / 2.0;
  }
}

RoundedShape::Span RoundedShape::SpanAt(int y) const {
  if (box_.IsEmpty() || y < box_.top || y >= box_.bottom) return {};
  // Rows are measured from the nearer of the top and bottom edges, so both
  // halves come out as mirror images.
  const double fromEdge = std::min(y - box_.top, box_.bottom - 1 - y) + 0.5;
  if (ry_ == 0 || fromEdge >= ry_) return {box_.left, box_.right};
  const double dy = (ry_ - fromEdge) / ry_;
  const double hx = rx_ * std::sqrt(std::max(0.0, 1.0 - dy * dy));
  const int left = static_cast<int>(std::ceil(box_.left + rx_ - hx - 0.5));
  return {left, box_.left + box_.right - left};
}

void RoundedShape::BoundaryAt(int y, std::vector<Span>& out) const {
  const Span s = SpanAt(y);
  if (s.IsEmpty()) return;
  const Span above = SpanAt(y - 1);
  const Span below = SpanAt(y + 1);
  Span inner{s.left + 1, s.right - 1};
  if (above.IsEmpty() || below.IsEmpty()) {
    inner = {};
  } else {
    inner.left = std::max({inner.left, above.left, below.left});
    inner.right = std::min({inner.right, above.right, below.right});
  }
  if (inner.IsEmpty()) {
    out.push_back(s);
    return;
  }
  out.push_back({s.left, inner.left});
  out.push_back({inner.right, s.right});
}

std::vector<Point> RoundedShape::BoundaryPath(const Rect& clip) const {
  std::vector<Point> points;
  std::vector<Span> spans;
  const Rect rows = box_.Intersect(clip);
  for (int y = rows.top; y < rows.bottom; ++y) {
    spans.clear();
    BoundaryAt(y, spans);
    for (const Span& s : spans) {
      for (int x = std::max(s.left, clip.left); x < std::min(s.right, clip.right); ++x) points.push_back({x, y});
    }
  }
  // Ordered by the angle around the centre, starting at the top-left corner
  // and turning clockwise on the screen.
  const double cx = (box_.left + box_.right) / 2.0;
  const double cy = (box_.top + box_.bottom) / 2.0;
  // Just before the top-left pixel, so that it comes first.
  const double start = std::atan2(box_.top + 0.5 - cy, box_.left + 0.5 - cx) - 1e-9;
  auto key = [&](const Point& p) {
    double a = std::atan2(p.y + 0.5 - cy, p.x + 0.5 - cx) - start;
    while (a < 0) a += 2 * M_PI;
    return a;
  };
  std::stable_sort(points.begin(), points.end(), [&](const Point& a, const Point& b) { return key(a) < key(b); });
  return points;
}

}  // namespace gfx
