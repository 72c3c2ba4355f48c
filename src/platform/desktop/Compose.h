#pragma once

#include "platform/desktop/Types.h"
#include "platform/gfx/Bitmap.h"

// The screen as the user sees it: the desktop's plain backdrop with every
// visible top-level window drawn over it from the bottom of the z-order to
// the top, each child over its parent. A window shows its surface (the face
// colour where it never drew) cut to its rectangle and shape, at its layered
// opacity times its animation opacity. The result has the screen's size and
// is opaque, ready to be written as a PNG.
namespace desktop {

gfx::Bitmap ComposeScreen();

// One top-level window as it looks, its children drawn over it, at full
// opacity and without its shape (the pixels outside the shape are those of
// the surface): what a backend that presents the window puts on a display.
// Empty for a handle that is not a live window.
gfx::Bitmap ComposeWindow(HWND hwnd);

}  // namespace desktop
