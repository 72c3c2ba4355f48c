#pragma once

#include "platform/gfx/Bitmap.h"

// The screen as the user sees it: the desktop's plain backdrop with every
// visible top-level window drawn over it from the bottom of the z-order to
// the top, each child over its parent. A window shows its surface (the face
// colour where it never drew) cut to its rectangle and shape, at its layered
// opacity times its animation opacity. The result has the screen's size and
// is opaque, ready to be written as a PNG.
namespace desktop {

gfx::Bitmap ComposeScreen();

}  // namespace desktop
