/*
 * Checks the size and allocates the pixels, fills them, and copies out parts row by row.
 */
#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace gfx {

Bitmap::Bitmap(int width, int height, std::uint32_t fill) {
  if (width < 0 || height < 0) throw std::invalid_argument("gfx::Bitmap: negative size");
  // Multiplied in 64 bits, as the product of two ints may overflow.
  if (std::int64_t{width} * height > kMaxPixels) throw std::length_error("gfx::Bitmap: too many pixels");
  // Leaves both sizes 0, even for 5 x 0.
  if (width == 0 || height == 0) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void Bitmap::Fill(std::uint32_t value) { std::fill(pixels_.begin(), pixels_.end(), value); }

Bitmap Bitmap::Crop(const Rect& rect) const {
  const Rect r = rect.Intersect(Bounds());
  Bitmap part(r.Width(), r.Height());
  // Right is exclusive.
  for (int y = r.top; y < r.bottom; ++y) std::copy(Row(y) + r.left, Row(y) + r.right, part.Row(y - r.top));
  return part;
}

}  // namespace gfx
