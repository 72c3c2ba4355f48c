#pragma once

// How DrawText lays a text out in its box. The fields stand for the system's
// draw-text options of the same meaning.
namespace gfx {

enum class TextAlign { kLeft, kCentre, kRight };

struct TextFormat {
  TextAlign align = TextAlign::kLeft;
  // Lines wider than the box are broken after the last space that fits; a
  // single word wider than the box is broken inside (or, with endEllipsis,
  // cut short with an ellipsis).
  bool wordBreak = false;
  // Ampersands are drawn as they are. Without it a single ampersand is
  // dropped and underlines the character after it, and "&&" draws one.
  bool noPrefix = false;
  // A line wider than the box that was not broken ends in "..." and is cut
  // to fit.
  bool endEllipsis = false;
  // A line after the first that would show only partly (its bottom below
  // the box's bottom) is left out, with every line after it. Without it a
  // line is left out only when it starts at or below the box's bottom.
  bool editControl = false;
  // Draw outside the box too; no line is left out.
  bool noClip = false;
  // Only measure: nothing is drawn, and every line counts.
  bool calcRect = false;
};

}  // namespace gfx
