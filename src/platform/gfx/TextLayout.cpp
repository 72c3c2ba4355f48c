/*
 * Lays text out in two passes. LayOutText first strips the prefix ampersands, then measures and
 * breaks one paragraph after another into index ranges, and finally turns these ranges into placed
 * lines from the top of the box downward. The characters, their underline flags and their measures
 * share one index space over the whole text, so whatever adds to one must keep the others in step.
 * Each paragraph has to be measured before it is broken.
 */
#include "platform/gfx/TextLayout.h"

#include <algorithm>

#include "platform/gfx/Coordinates.h"
#include "platform/gfx/TextShaper.h"
#include "platform/text/Utf.h"

namespace gfx {

namespace {

constexpr std::u32string_view kEllipsis = U"...";

// Characters with the prefix underlines marked.
struct Marked {
  std::u32string text;
  std::vector<bool> underlined;
};

// Builds the text and its underline flags together, one flag per character kept. "&File" becomes
// "File" with index 0 marked, "A&&B" becomes "A&B" with nothing marked, and a lone ampersand at
// the very end is dropped.
Marked ApplyPrefixes(const std::u32string& in, bool noPrefix) {
  Marked out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    bool underline = false;
    if (!noPrefix && in[i] == U'&') {
      if (++i == in.size()) break;
      underline = in[i] != U'&';
    }
    out.text.push_back(in[i]);
    out.underlined.push_back(underline);
  }
  return out;
}

// The width each character of the text stands for as shaped in its
// paragraph, and where its clusters start (a line is broken or cut only
// there).
struct Measures {
  std::vector<int> advances;
  std::vector<bool> clusterStarts;

  // Appends, so paragraphs must be added in text order, with the entries for the line breaks
  // between them filled in by the caller.
  void Add(const Font& font, std::u32string_view paragraph) {
    ShapedText shaped = ShapeText(font, paragraph);
    advances.insert(advances.end(), shaped.advances.begin(), shaped.advances.end());
    clusterStarts.insert(clusterStarts.end(), shaped.clusterStarts.begin(), shaped.clusterStarts.end());
  }
  // Where the cluster after the one at i starts (end at the latest).
  std::size_t ClusterEnd(std::size_t i, std::size_t end) const {
    // Steps at least once even when i already starts a cluster, which guarantees progress to the
    // loops that rely on it.
    do ++i;
    while (i < end && !clusterStarts[i]);
    return i;
  }
};

// A future line as a range of the whole text, not of its paragraph. The ellipsis flag only permits
// cutting; Ellipsise leaves a line that fits alone.
struct Piece {
  std::size_t begin;
  std::size_t end;
  bool ellipsis;
};

// Breaks one paragraph [begin, end) of text into lines.
void BreakParagraph(const std::u32string& text, const Measures& measures, std::size_t begin, std::size_t end,
                    int maxWidth, const TextFormat& format, std::vector<Piece>& out) {
  if (!format.wordBreak) {
    out.push_back({begin, end, format.endEllipsis});
    return;
  }
  std::size_t start = begin;
  // Runs once even for an empty paragraph, so a blank line still yields a piece and takes up its
  // height.
  do {
    int width = 0;
    std::size_t breakAt = std::string::npos;  // end of the last word that fits
    std::size_t j = start;
    bool broken = false;
    for (; j < end; ++j) {
      // Spaces add width but never force a break, so trailing ones may hang past the box. With
      // characters 10 wide and maxWidth 50, "ab cd ef" sets breakAt to 2, then 5; the "e" reaches
      // 70, giving "ab cd" and then "ef".
      if (text[j] == U' ') {
        if (j > start && text[j - 1] != U' ') breakAt = j;
        width += measures.advances[j];
        continue;
      }
      width += measures.advances[j];
      if (width <= maxWidth) continue;
      broken = true;
      if (breakAt != std::string::npos) {
        out.push_back({start, breakAt, false});
        start = breakAt;
      } else if (format.endEllipsis) {
        // No earlier word ended on this line, so the whole overlong word becomes one piece and
        // Ellipsise shortens it later. The text after the word goes on in the next line.
        std::size_t wordEnd = j;
        while (wordEnd < end && text[wordEnd] != U' ') ++wordEnd;
        out.push_back({start, wordEnd, true});
        start = wordEnd;
      } else {
        // Moves back to a cluster start so that characters drawn together are not split. If even
        // the first cluster is too wide it is taken whole, because an empty piece would leave
        // start in place and loop forever.
        std::size_t cut = j;
        while (cut > start && !measures.clusterStarts[cut]) --cut;
        if (cut == start) cut = measures.ClusterEnd(start, end);
        out.push_back({start, cut, false});
        start = cut;
      }
      while (start < end && text[start] == U' ') ++start;
      break;
    }
    if (!broken) {
      out.push_back({start, end, false});
      start = end;
    }
  } while (start < end);
}

// Cuts a line, which starts at first in the text, so that it and the
// ellipsis fit into maxWidth; whole clusters are kept or cut.
void Ellipsise(TextLine& line, const Measures& measures, std::size_t first, int maxWidth, const Font& font) {
  if (line.width <= maxWidth) return;
  // Negative when the box is narrower than the ellipsis. With a box of 50, an ellipsis of 12 and
  // clusters of 10, room is 38 and three clusters stay.
  const int room = maxWidth - font.TextWidth(kEllipsis);
  const std::size_t end = first + line.text.size();
  std::size_t keep = first;
  int width = 0;
  while (keep < end) {
    const std::size_t next = measures.ClusterEnd(keep, end);
    int cluster = 0;
    for (std::size_t i = keep; i < next; ++i) cluster += measures.advances[i];
    if (width + cluster > room) break;
    width += cluster;
    keep = next;
  }
  line.text.resize(keep - first);
  line.text += kEllipsis;
  line.width = font.TextWidth(line.text);
  // The underline indexes count from the line's start; those at or past the cut would now point at
  // the dots or beyond the text.
  std::erase_if(line.underlined, [&](int i) { return static_cast<std::size_t>(i) >= keep - first; });
}

}  // namespace

TextLayout LayOutText(std::string_view utf8, const Rect& rect, const TextFormat& format, const Font& font) {
  const Rect box = LimitCoordinates(rect);
  TextLayout layout;
  layout.lineHeight = font.Metrics().height;
  const Marked marked = ApplyPrefixes(text::Utf8ToUtf32(utf8), format.noPrefix);
  const std::u32string& all = marked.text;

  std::vector<Piece> pieces;
  Measures measures;
  std::size_t begin = 0;
  // Leaves only after handling the paragraph that ends the text, so empty text gives one empty
  // piece and "a\n" gives "a" and an empty one.
  while (true) {
    std::size_t end = begin;
    while (end < all.size() && all[end] != U'\n' && all[end] != U'\r') ++end;
    measures.Add(font, std::u32string_view(all).substr(begin, end - begin));
    BreakParagraph(all, measures, begin, end, box.Width(), format, pieces);
    if (end == all.size()) break;
    const std::size_t next = end + ((all[end] == U'\r' && end + 1 < all.size() && all[end + 1] == U'\n') ? 2 : 1);
    // Pads the entries of the line break itself. In "a\r\nb" the first paragraph fills index 0,
    // the padding 1 and 2, and "b" is measured at 3, matching its place in the text.
    measures.advances.resize(next, 0);
    measures.clusterStarts.resize(next, true);
    begin = next;
  }

  int y = box.top;
  for (const Piece& piece : pieces) {
    if (!layout.lines.empty() && !format.noClip && !format.calcRect) {
      const bool hidden = format.editControl ? y + layout.lineHeight > box.bottom : y >= box.bottom;
      if (hidden) break;
    }
    TextLine line;
    line.text = all.substr(piece.begin, piece.end - piece.begin);
    for (std::size_t i = piece.begin; i < piece.end; ++i) {
      if (marked.underlined[i]) line.underlined.push_back(static_cast<int>(i - piece.begin));
    }
    line.width = font.TextWidth(line.text);
    if (piece.ellipsis) Ellipsise(line, measures, piece.begin, box.Width(), font);
    switch (format.align) {
      case TextAlign::kLeft:
        line.x = box.left;
        break;
      case TextAlign::kCentre:
        // A line wider than the box gets a negative offset and sticks out on both sides: 70 in a
        // box of 50 starts 10 left of it.
        line.x = box.left + (box.Width() - line.width) / 2;
        break;
      case TextAlign::kRight:
        line.x = box.right - line.width;
        break;
    }
    line.y = y;
    // The first line sets the extent outright; merging it with the initial zeros would stretch the
    // extent to coordinate 0.
    if (layout.lines.empty()) {
      layout.extent = {line.x, y, line.x + line.width, y};
    } else {
      layout.extent.left = std::min(layout.extent.left, line.x);
      layout.extent.right = std::max(layout.extent.right, line.x + line.width);
    }
    layout.lines.push_back(std::move(line));
    y += layout.lineHeight;
    layout.extent.bottom = y;
  }
  return layout;
}

}  // namespace gfx
