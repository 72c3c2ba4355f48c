#include "skins/PictureBlit.h"

namespace tb {

PictureBlit::PictureBlit(const imaging::Image& image) : bitmap_(image.MakeBitmap()) {
  options_.blendAlpha = image.AlphaIsValid();
  if (image.HasTransColour()) options_.transparentColour = image.GetTransColour();
}

void PictureBlit::Draw(gfx::DeviceContext& dc, const gfx::Rect& dest) const {
  if (IsEmpty() || dest.IsEmpty()) return;
  dc.StretchBlit(dest, bitmap_, bitmap_.Bounds(), options_);
}

}  // namespace tb
