#include "platform/gfx/Canvas.h"

#include <algorithm>

#include "platform/gfx/Colour.h"

namespace gfx {

Canvas::Canvas(Bitmap& target, const Rect& clip) : target_(target), clip_(clip.Intersect(target.Bounds())) {}

void Canvas::FillSpan(int y, int x0, int x1, std::uint32_t pixel) {
  if (y < clip_.top || y >= clip_.bottom) return;
  x0 = std::max(x0, clip_.left);
  x1 = std::min(x1, clip_.right);
  if (x0 >= x1) return;
  std::uint32_t* row = target_.Row(y);
  std::fill(row + x0, row + x1, pixel);
}

void Canvas::FillRect(const Rect& rect, std::uint32_t pixel) {
  const Rect r = rect.Intersect(clip_);
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint32_t* row = target_.Row(y);
    std::fill(row + r.left, row + r.right, pixel);
  }
}

std::uint32_t Canvas::OverTranslucent(std::uint32_t dst, std::uint32_t src, int alpha) {
  const int da = PixelAlpha(dst);
  // Result alpha and colours in units of 255 * 255, so one division ends it.
  const int outA255 = alpha * 255 + da * (255 - alpha);
  if (outA255 == 0) return 0;
  auto channel = [&](int s, int d) { return (s * alpha * 255 + d * da * (255 - alpha) + outA255 / 2) / outA255; };
  return MakePixel((outA255 + 127) / 255, channel(PixelRed(src), PixelRed(dst)),
                   channel(PixelGreen(src), PixelGreen(dst)), channel(PixelBlue(src), PixelBlue(dst)));
}

}  // namespace gfx
