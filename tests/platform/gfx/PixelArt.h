#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Colour.h"

// Tiny bitmaps read back as rows of characters, one per pixel, through a
// legend from colour to character; a colour missing from the legend reads
// '?'. Expected pictures in the tests are written the same way.
namespace gfxtest {

using Art = std::vector<std::string>;
using Legend = std::map<gfx::Colour, char>;

inline Art ToArt(const gfx::Bitmap& bitmap, const Legend& legend) {
  Art rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
      auto it = legend.find(gfx::ColourFromPixel(bitmap.Pixel(x, y)));
      row += it == legend.end() ? '?' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}

inline constexpr gfx::Colour kWhite = 0x00FFFFFF;
inline constexpr gfx::Colour kBlack = 0x00000000;
inline constexpr gfx::Colour kRed = 0x000000FF;
inline constexpr gfx::Colour kBlue = 0x00FF0000;

inline gfx::Bitmap WhiteBitmap(int width, int height) {
  return gfx::Bitmap(width, height, gfx::PixelFromColour(kWhite));
}

}  // namespace gfxtest
