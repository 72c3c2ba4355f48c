#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Bitmap.h"

// An icon image: a colour picture and a mask of the same size. Where the mask
// byte is not zero the target shows through, combined with the colour by
// exclusive or (so black leaves the target as it is); elsewhere the colour
// replaces the target. An icon with an alpha channel (hasAlpha) is blended
// by its alpha instead and its mask is not used.
namespace gfx {

struct Icon {
  Bitmap colour;
  // One byte per pixel, row after row; empty means "no pixel shows through".
  std::vector<std::uint8_t> mask;
  bool hasAlpha = false;

  int Width() const { return colour.Width(); }
  int Height() const { return colour.Height(); }
  bool IsEmpty() const { return colour.IsEmpty(); }
};

}  // namespace gfx
