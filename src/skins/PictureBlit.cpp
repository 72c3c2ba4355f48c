/*
 * Pairs a bitmap with its blending options once, at construction, so that drawing only has to copy
 * or scale.
 */
#include "skins/PictureBlit.h"

#include <algorithm>

namespace tb {

PictureBlit::PictureBlit(const imaging::Image& image) : bitmap_(image.MakeBitmap()) {
  options_.blendAlpha = image.AlphaIsValid();
  if (image.HasTransColour()) options_.transparentColour = image.GetTransColour();
}

void PictureBlit::Draw(gfx::DeviceContext& dc, const gfx::Rect& dest) const {
  if (IsEmpty() || dest.IsEmpty()) return;
  dc.StretchBlit(dest, bitmap_, bitmap_.Bounds(), options_);
}

void PictureBlit::DrawPart(gfx::DeviceContext& dc, gfx::Point dest, const gfx::Rect& source) const {
  const gfx::Rect bounds = bitmap_.Bounds();
  const gfx::Rect part{std::max(source.left, bounds.left), std::max(source.top, bounds.top),
                       std::min(source.right, bounds.right), std::min(source.bottom, bounds.bottom)};
  if (IsEmpty() || part.right <= part.left || part.bottom <= part.top) return;
  // The destination moves by as much as was cut from the left and top, so the rest stays in place:
  // a source starting at -5 drawn at x 100 lands at 105.
  dc.Blit({dest.x + part.left - source.left, dest.y + part.top - source.top}, bitmap_, part, options_);
}

}  // namespace tb
