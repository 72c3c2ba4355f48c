#include "platform/gfx/PenStroker.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>

namespace gfx {

namespace {

// Squared distances of long segments pass 64 bits.
__extension__ using Int128 = __int128;

constexpr std::array<int, 2> kDash = {18, 6};
constexpr std::array<int, 2> kDot = {3, 3};
constexpr std::array<int, 4> kDashDot = {9, 6, 3, 6};
constexpr std::array<int, 6> kDashDotDot = {9, 3, 3, 3, 3, 3};

}  // namespace

PenStroker::PenStroker(Canvas& canvas, const Pen& pen, std::optional<std::uint32_t> gapPixel)
    : canvas_(canvas),
      pen_(pen),
      pixel_(PixelFromColour(pen.colour)),
      gapPixel_(gapPixel),
      pattern_(pen.width <= 1 ? DashPattern(pen.style) : std::span<const int>{}) {}

std::span<const int> PenStroker::DashPattern(PenStyle style) {
  switch (style) {
    case PenStyle::kDash: return kDash;
    case PenStyle::kDot: return kDot;
    case PenStyle::kDashDot: return kDashDot;
    case PenStyle::kDashDotDot: return kDashDotDot;
    case PenStyle::kSolid:
    case PenStyle::kNull: break;
  }
  return {};
}

bool PenStroker::DashOn(std::span<const int> pattern, int step) {
  if (pattern.empty()) return true;
  int at = step % std::accumulate(pattern.begin(), pattern.end(), 0);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (at < pattern[i]) return i % 2 == 0;
    at -= pattern[i];
  }
  return true;
}

void PenStroker::Polyline(std::span<const Point> points, bool closed) {
  if (pen_.style == PenStyle::kNull || points.size() < 2) return;
  step_ = 0;
  const bool wide = pen_.width > 1;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    wide ? WideSegment(points[i], points[i + 1]) : CosmeticSegment(points[i], points[i + 1]);
  }
  if (closed) wide ? WideSegment(points.back(), points.front()) : CosmeticSegment(points.back(), points.front());
}

void PenStroker::CosmeticSegment(Point a, Point b) {
  const int dx = std::abs(b.x - a.x);
  const int dy = std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1;
  const int sy = a.y < b.y ? 1 : -1;
  const int steps = std::max(dx, dy);
  int x = a.x;
  int y = a.y;
  // Bresenham along the major axis; the error term is kept in units of
  // 2 * minor so the midpoint decision needs no division.
  int err = (dx >= dy ? dx : dy) - 2 * (dx >= dy ? dy : dx);
  for (int i = 0; i < steps; ++i, ++step_) {
    if (DashOn(pattern_, step_)) {
      canvas_.SetPixel(x, y, pixel_);
    } else if (gapPixel_) {
      canvas_.SetPixel(x, y, *gapPixel_);
    }
    if (dx >= dy) {
      x += sx;
      if (err < 0) {
        y += sy;
        err += 2 * dx;
      }
      err -= 2 * dy;
    } else {
      y += sy;
      if (err < 0) {
        x += sx;
        err += 2 * dy;
      }
      err -= 2 * dx;
    }
  }
}

void PenStroker::WideSegment(Point a, Point b) {
  const std::int64_t w = pen_.width;
  const std::int64_t shift = (w % 2 == 0) ? 1 : 0;
  // Doubled coordinates: pixel centres are odd, the line runs through the
  // centres of its end pixels (odd widths) or half a pixel up and left of
  // them (even widths).
  const std::int64_t ax = 2 * std::int64_t{a.x} + 1 - shift, ay = 2 * std::int64_t{a.y} + 1 - shift;
  const std::int64_t bx = 2 * std::int64_t{b.x} + 1 - shift, by = 2 * std::int64_t{b.y} + 1 - shift;
  const std::int64_t ex = bx - ax, ey = by - ay;
  const std::int64_t len2 = ex * ex + ey * ey;
  const std::int64_t w2 = w * w;
  const int reach = pen_.width / 2 + 1;
  const Rect box = Rect{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach + 1,
                        std::max(a.y, b.y) + reach + 1}
                       .Intersect(canvas_.Clip());
  for (int py = box.top; py < box.bottom; ++py) {
    const std::int64_t cy = 2 * std::int64_t{py} + 1;
    int runStart = -1;
    for (int px = box.left; px <= box.right; ++px) {
      bool inside = false;
      if (px < box.right) {
        const std::int64_t cx = 2 * std::int64_t{px} + 1;
        const std::int64_t qx = cx - ax, qy = cy - ay;
        const std::int64_t t = qx * ex + qy * ey;
        if (len2 == 0 || t <= 0) {
          inside = qx * qx + qy * qy < w2;
        } else if (t >= len2) {
          const std::int64_t rx = cx - bx, ry = cy - by;
          inside = rx * rx + ry * ry < w2;
        } else {
          const std::int64_t cross = qx * ey - qy * ex;
          // cross^2 / len2 < w2, kept in integers.
          inside = static_cast<Int128>(cross) * cross < static_cast<Int128>(w2) * len2;
        }
      }
      if (inside && runStart < 0) runStart = px;
      if (!inside && runStart >= 0) {
        canvas_.FillSpan(py, runStart, px, pixel_);
        runStart = -1;
      }
    }
  }
}

}  // namespace gfx
