#include "platform/gfx/Gradient.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/gfx/Colour.h"

namespace gfx {

namespace {

// The pixel at step i of n between two vertices, first and last exact.
std::uint32_t Interpolate(const TriVertex& a, const TriVertex& b, int i, int n) {
  if (n <= 1) return MakePixel(255, a.red >> 8, a.green >> 8, a.blue >> 8);
  const std::int64_t d = n - 1;
  auto mix = [&](int ca, int cb) { return static_cast<int>((ca * (d - i) + cb * std::int64_t{i}) / d) >> 8; };
  return MakePixel(255, mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
}

}  // namespace

void PaintGradientRect(Canvas& canvas, const TriVertex& a, const TriVertex& b, GradientMode mode) {
  const Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  const Rect r = box.Intersect(canvas.Clip());
  if (r.IsEmpty()) return;
  // Steps count from the vertex that holds the first colour.
  const TriVertex& first = (mode == GradientMode::kHorizontal ? a.x <= b.x : a.y <= b.y) ? a : b;
  const TriVertex& last = &first == &a ? b : a;
  Bitmap& target = canvas.Target();
  if (mode == GradientMode::kVertical) {
    for (int y = r.top; y < r.bottom; ++y) {
      canvas.FillSpan(y, r.left, r.right, Interpolate(first, last, y - box.top, box.Height()));
    }
    return;
  }
  std::uint32_t* firstRow = target.Row(r.top) + r.left;
  for (int x = r.left; x < r.right; ++x) firstRow[x - r.left] = Interpolate(first, last, x - box.left, box.Width());
  for (int y = r.top + 1; y < r.bottom; ++y) std::copy(firstRow, firstRow + r.Width(), target.Row(y) + r.left);
}

void PaintGradientTriangle(Canvas& canvas, const TriVertex& a, const TriVertex& b, const TriVertex& c) {
  for (const TriVertex* v : {&a, &b, &c}) {
    if (std::abs(v->x) > kMaxTriangleCoordinate || std::abs(v->y) > kMaxTriangleCoordinate) return;
  }
  const std::int64_t area = std::int64_t{b.x - a.x} * (c.y - a.y) - std::int64_t{b.y - a.y} * (c.x - a.x);
  if (area == 0) return;
  // Work on a counter-clockwise (in screen terms: positive area) ordering.
  const TriVertex* v[3] = {&a, &b, &c};
  if (area < 0) std::swap(v[1], v[2]);
  const std::int64_t total = area < 0 ? -area : area;
  struct EdgeFn {
    std::int64_t a, b, c;
    bool topLeft;
    std::int64_t At(int x, int y) const { return a * x + b * y + c; }
  };
  // Edge i is opposite vertex i; its function is positive inside and equals
  // the doubled area of the sub-triangle, the barycentric weight of vertex i.
  EdgeFn edges[3];
  for (int i = 0; i < 3; ++i) {
    const TriVertex& p = *v[(i + 1) % 3];
    const TriVertex& q = *v[(i + 2) % 3];
    EdgeFn e{std::int64_t{p.y} - q.y, std::int64_t{q.x} - p.x, std::int64_t{p.x} * q.y - std::int64_t{q.x} * p.y,
             false};
    // With y pointing down and a positive orientation, a top edge runs
    // leftwards horizontally and a left edge runs downwards.
    e.topLeft = (e.a == 0 && e.b > 0) || e.a > 0;
    edges[i] = e;
  }
  const Rect box = Rect{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}) + 1,
                        std::max({a.y, b.y, c.y}) + 1}
                       .Intersect(canvas.Clip());
  Bitmap& target = canvas.Target();
  for (int y = box.top; y < box.bottom; ++y) {
    std::uint32_t* row = target.Row(y);
    for (int x = box.left; x < box.right; ++x) {
      std::int64_t w[3];
      bool inside = true;
      for (int i = 0; i < 3 && inside; ++i) {
        w[i] = edges[i].At(x, y);
        inside = w[i] > 0 || (w[i] == 0 && edges[i].topLeft);
      }
      if (!inside) continue;
      auto mix = [&](std::uint16_t TriVertex::*channel) {
        return static_cast<int>((w[0] * (v[0]->*channel) + w[1] * (v[1]->*channel) + w[2] * (v[2]->*channel)) /
                                total) >>
               8;
      };
      row[x] = MakePixel(255, mix(&TriVertex::red), mix(&TriVertex::green), mix(&TriVertex::blue));
    }
  }
}

}  // namespace gfx
