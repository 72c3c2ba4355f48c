#pragma once

#include "platform/gfx/Colour.h"

// How the pixels of a source picture are combined with the target in a blit
// or stretch.
namespace gfx {

struct BlitOptions {
  // With blendAlpha the source's own alpha blends each pixel over the target
  // (straight alpha); without it the source is copied as opaque colour.
  bool blendAlpha = false;
  // Source pixels of exactly this colour (alpha ignored) are left out;
  // NoColour leaves nothing out.
  Colour transparentColour = NoColour;
  // A further opacity for every pixel, 0 transparent to 255 opaque.
  int constantAlpha = 255;
};

}  // namespace gfx
