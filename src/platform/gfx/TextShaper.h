#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/gfx/Font.h"

// Turns one line of text into the glyphs that draw it. Text of scripts that
// need no shaping (Latin, Greek, Cyrillic, CJK, symbols) is drawn a glyph a
// character, each advancing by its own whole-pixel width. A line holding
// right-to-left characters, combining marks or format characters (joiners,
// direction marks) is ordered by the bidirectional algorithm (FriBidi) in a
// left-to-right line and cut into runs of one direction, script and face;
// the runs that need it are shaped by HarfBuzz (Arabic joining, Devanagari
// clusters, marks placed on their bases), the others drawn as above.
namespace gfx {

struct PlacedGlyph {
  const Glyph* glyph = nullptr;
  // The pen position from the start of the line, and how far the glyph is
  // raised above the baseline, in pixels.
  int x = 0;
  int raise = 0;
  // The pixels from x to the next glyph's pen position.
  int advance = 0;
  // The index into the text of the first character the glyph draws.
  std::size_t cluster = 0;
};

struct ShapedText {
  // In drawing order, left to right.
  std::vector<PlacedGlyph> glyphs;
  int width = 0;
  // For each character of the text: the width of the cluster (the
  // characters drawn together) it starts, 0 inside a cluster.
  std::vector<int> advances;
  // For each character: whether it starts a cluster, so that a line may be
  // broken or cut before it.
  std::vector<bool> clusterStarts;
};

ShapedText ShapeText(const Font& font, std::u32string_view text);

}  // namespace gfx
