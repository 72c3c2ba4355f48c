#pragma once

// Whether the gaps of dashed lines and the cells behind text are painted in
// the background colour (opaque) or left as they are (transparent). The
// values are the system's.
namespace gfx {

enum class BackgroundMode { kTransparent = 1, kOpaque = 2 };

}  // namespace gfx
