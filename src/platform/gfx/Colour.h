#pragma once

#include <cstdint>

// Two colour encodings meet in this layer.
//
// A Colour is the plug-in's colour value: 0x00BBGGRR, red in the lowest byte,
// the top byte zero. NoColour (0xFFFFFFFF) means "no colour" and is never a
// colour to paint with.
//
// A pixel is what a Bitmap stores: 0xAARRGGBB, blue in the lowest byte, with
// straight (not premultiplied) alpha; alpha 255 is opaque. In memory on a
// little-endian machine the bytes read B, G, R, A.
namespace gfx {

using Colour = std::uint32_t;

inline constexpr Colour NoColour = 0xFFFFFFFF;

constexpr Colour MakeColour(int r, int g, int b) {
  return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int ColourRed(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int ColourGreen(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int ColourBlue(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr std::uint32_t MakePixel(int a, int r, int g, int b) {
  return (static_cast<std::uint32_t>(a & 0xFF) << 24) | (static_cast<std::uint32_t>(r & 0xFF) << 16) |
         (static_cast<std::uint32_t>(g & 0xFF) << 8) | static_cast<std::uint32_t>(b & 0xFF);
}
constexpr int PixelAlpha(std::uint32_t p) { return static_cast<int>(p >> 24); }
constexpr int PixelRed(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
constexpr int PixelGreen(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
constexpr int PixelBlue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

// The pixel of a colour (its top byte ignored) with the given alpha.
constexpr std::uint32_t PixelFromColour(Colour c, int alpha = 255) {
  return MakePixel(alpha, ColourRed(c), ColourGreen(c), ColourBlue(c));
}
// The colour of a pixel; its alpha is dropped.
constexpr Colour ColourFromPixel(std::uint32_t p) {
  return MakeColour(PixelRed(p), PixelGreen(p), PixelBlue(p));
}

}  // namespace gfx
