#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Point.h"

// Draws one line of text with a font, in device coordinates. The reference
// point is the top-left corner of the line's cell; a font with an escapement
// turns the whole line about that point, so text turned a quarter turn
// clockwise runs downward from it with its cell to the left of it.
namespace gfx {

struct TextRun {
  std::u32string_view text;
  // Indexes of characters that get an underline of their own.
  std::span<const int> underlined;
};

// Blends the glyphs over the canvas in the colour of pixel, after filling
// the line's cell with background when one is given (an opaque background
// mode). Underline and strike-out follow the font's request.
void PaintTextRun(Canvas& canvas, const Font& font, Point reference, const TextRun& run, std::uint32_t pixel,
                  std::optional<std::uint32_t> background);

}  // namespace gfx
