#pragma once

#include <cstdint>
#include <vector>

// One rendered glyph: an antialiased coverage mask placed relative to the
// pen position on the baseline.
namespace gfx {

struct Glyph {
  // Offset of the mask's top-left pixel from the pen position: left to the
  // right, top upwards (a positive top lies above the baseline).
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // Whole pixels the pen moves on after this glyph.
  int advance = 0;
  // Bytes from one coverage row to the next: the width rounded up to a
  // multiple of four, the bytes past the width zero, so rows can be blended
  // four pixels at a time to their end.
  int stride = 0;
  // height rows of stride bytes, 0 empty to 255 covered.
  std::vector<std::uint8_t> coverage;
};

}  // namespace gfx
