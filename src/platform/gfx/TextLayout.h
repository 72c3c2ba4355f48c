#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/TextFormat.h"

// The draw-text layout: where the lines of a text go in a box, without
// drawing anything. Lines start at the top of the box, one line height
// apart; line breaks ("\r\n", "\n" or "\r") start new lines.
namespace gfx {

struct TextLine {
  std::u32string text;
  // The top-left corner of the line's cell, in the box's coordinates.
  int x = 0;
  int y = 0;
  int width = 0;
  // Indexes into text of the characters a prefix ampersand underlines.
  std::vector<int> underlined;
};

struct TextLayout {
  std::vector<TextLine> lines;
  // From the top of the first line to the bottom of the last, from the
  // leftmost line start to the rightmost line end; all zero when no line is
  // laid out.
  Rect extent;
  int lineHeight = 0;
};

// The box is cut to the working range of coordinates (Coordinates.h).
TextLayout LayOutText(std::string_view utf8, const Rect& box, const TextFormat& format, const Font& font);

}  // namespace gfx
