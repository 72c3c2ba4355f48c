#include "platform/gfx/PenStroker.h"

#include <algorithm>
#include <array>
#include <cmath>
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
      pattern_(pen.width <= 1 ? DashPattern(pen.style) : std::span<const int>{}),
      period_(std::max(1, std::accumulate(pattern_.begin(), pattern_.end(), 0))) {}

std::span<const int> PenStroker::DashPattern(PenStyle style) {
  switch (style) {
    case PenStyle::kDash:
      return kDash;
    case PenStyle::kDot:
      return kDot;
    case PenStyle::kDashDot:
      return kDashDot;
    case PenStyle::kDashDotDot:
      return kDashDotDot;
    case PenStyle::kSolid:
    case PenStyle::kNull:
      break;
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
  if (closed)
    wide ? WideSegment(points.back(), points.front()) : CosmeticSegment(points.back(), points.front());
}

void PenStroker::CosmeticSegment(Point a, Point b) {
  const std::int64_t dx = std::abs(std::int64_t{b.x} - a.x);
  const std::int64_t dy = std::abs(std::int64_t{b.y} - a.y);
  const bool xMajor = dx >= dy;
  const std::int64_t major = xMajor ? dx : dy;
  const std::int64_t minor = xMajor ? dy : dx;
  const int majorStep = (xMajor ? a.x < b.x : a.y < b.y) ? 1 : -1;
  const int minorStep = (xMajor ? a.y < b.y : a.x < b.x) ? 1 : -1;
  const std::int64_t majorStart = xMajor ? a.x : a.y;
  const std::int64_t minorStart = xMajor ? a.y : a.x;
  const Rect& clip = canvas_.Clip();
  const std::int64_t clipLow = xMajor ? clip.left : clip.top;
  const std::int64_t clipHigh = xMajor ? clip.right : clip.bottom;
  // Only the steps whose major coordinate lies inside the clip are walked,
  // so a line reaching far outside costs no more than the visible part.
  std::int64_t first = majorStep > 0 ? clipLow - majorStart : majorStart - clipHigh + 1;
  std::int64_t last = majorStep > 0 ? clipHigh - majorStart : majorStart - clipLow + 1;
  first = std::max<std::int64_t>(first, 0);
  last = std::min(last, major);
  if (first < last) {
    // Bresenham with the midpoint error in units of 2 * major; the minor
    // offset at step i is (2 * minor * i + major - 1) / (2 * major), so the
    // walk can start at any step.
    // Far-off starts make the products pass 64 bits; k and err do not.
    std::int64_t k = static_cast<std::int64_t>((Int128{2} * minor * first + major - 1) / (Int128{2} * major));
    std::int64_t err =
        static_cast<std::int64_t>(Int128{major} - Int128{2} * minor * (first + 1) + Int128{2} * major * k);
    for (std::int64_t i = first; i < last; ++i) {
      const std::int64_t m = majorStart + majorStep * i;
      const std::int64_t n = minorStart + minorStep * k;
      const int x = static_cast<int>(xMajor ? m : std::clamp<std::int64_t>(n, -1, clip.right));
      const int y = static_cast<int>(xMajor ? std::clamp<std::int64_t>(n, -1, clip.bottom) : m);
      if (DashOn(pattern_, static_cast<int>((step_ + i) % period_))) {
        canvas_.SetPixel(x, y, pixel_);
      } else if (gapPixel_) {
        canvas_.SetPixel(x, y, *gapPixel_);
      }
      if (err < 0) {
        ++k;
        err += 2 * major;
      }
      err -= 2 * minor;
    }
  }
  step_ = (step_ + major) % period_;
}

bool PenStroker::ClipToWindow(Point& a, Point& b) const {
  const Rect& clip = canvas_.Clip();
  const double margin = kWindowMargin + std::min(pen_.width, kMaxWidth);
  const double left = clip.left - margin, right = clip.right + margin;
  const double top = clip.top - margin, bottom = clip.bottom + margin;
  auto inside = [&](Point p) { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; };
  if (inside(a) && inside(b)) return true;
  // Liang-Barsky: the part of a + t (b - a), 0 <= t <= 1, inside the window.
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  double t0 = 0, t1 = 1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const Point from{static_cast<int>(std::lround(a.x + t0 * dx)),
                   static_cast<int>(std::lround(a.y + t0 * dy))};
  const Point to{static_cast<int>(std::lround(a.x + t1 * dx)), static_cast<int>(std::lround(a.y + t1 * dy))};
  a = from;
  b = to;
  return true;
}

void PenStroker::WideSegment(Point a, Point b) {
  // End points far outside the clip are first pulled in along the line to a
  // window around it, which keeps the distance arithmetic below within
  // 128 bits; inside the window nothing moves.
  if (!ClipToWindow(a, b)) return;
  const std::int64_t w = std::min(pen_.width, kMaxWidth);
  const std::int64_t shift = (w % 2 == 0) ? 1 : 0;
  // Doubled coordinates: pixel centres are odd, the line runs through the
  // centres of its end pixels (odd widths) or half a pixel up and left of
  // them (even widths).
  const std::int64_t ax = 2 * std::int64_t{a.x} + 1 - shift, ay = 2 * std::int64_t{a.y} + 1 - shift;
  const std::int64_t bx = 2 * std::int64_t{b.x} + 1 - shift, by = 2 * std::int64_t{b.y} + 1 - shift;
  const std::int64_t ex = bx - ax, ey = by - ay;
  const std::int64_t len2 = ex * ex + ey * ey;
  const std::int64_t w2 = w * w;
  const std::int64_t reach = w / 2 + 1;
  const Rect& clip = canvas_.Clip();
  auto clamp = [](std::int64_t v, int low, int high) {
    return static_cast<int>(std::clamp<std::int64_t>(v, low, high));
  };
  const Rect box{clamp(std::int64_t{std::min(a.x, b.x)} - reach, clip.left, clip.right),
                 clamp(std::int64_t{std::min(a.y, b.y)} - reach, clip.top, clip.bottom),
                 clamp(std::int64_t{std::max(a.x, b.x)} + reach + 1, clip.left, clip.right),
                 clamp(std::int64_t{std::max(a.y, b.y)} + reach + 1, clip.top, clip.bottom)};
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
