#pragma once

#include <string>

// What a font is asked for. Sizes are pixels at 96 dots per inch.
namespace gfx {

// The largest height a font is made at, in pixels: a request for a taller
// cell or character is served at this height (the sign kept). A line this
// tall already fills most of a screen, and the bound keeps what one glyph
// costs to render and keep small whatever a skin asks for.
constexpr int kMaxFontPixels = 512;

struct FontRequest {
  // The typeface name; a family that is not installed is substituted by the
  // closest one fontconfig finds, and an empty name asks for the default
  // sans-serif face.
  std::string family;
  // Negative: the character (em) height; positive: the cell height, ascent
  // plus descent; 0: a cell of 16 pixels. At most kMaxFontPixels either way.
  int height = 0;
  // 100 (thin) to 900 (black); 400 is normal, 700 bold; 0 counts as 400.
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  // The direction of the text in tenths of a degree counter-clockwise; it is
  // taken to the nearest quarter turn, so -900 runs downward (a quarter turn
  // clockwise).
  int escapement = 0;

  friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

}  // namespace gfx
