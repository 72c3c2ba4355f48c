#include "platform/gfx/TextLayout.h"

#include <algorithm>

#include "platform/gfx/Coordinates.h"
#include "platform/text/Utf.h"

namespace gfx {

namespace {

constexpr std::u32string_view kEllipsis = U"...";

// Characters with the prefix underlines marked.
struct Marked {
  std::u32string text;
  std::vector<bool> underlined;
};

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

struct Piece {
  std::size_t begin;
  std::size_t end;
  bool ellipsis;
};

// Breaks one paragraph [begin, end) of text into lines.
void BreakParagraph(const std::u32string& text, std::size_t begin, std::size_t end, int maxWidth,
                    const TextFormat& format, const Font& font, std::vector<Piece>& out) {
  if (!format.wordBreak) {
    out.push_back({begin, end, format.endEllipsis});
    return;
  }
  std::size_t start = begin;
  do {
    int width = 0;
    std::size_t breakAt = std::string::npos;  // end of the last word that fits
    std::size_t j = start;
    bool broken = false;
    for (; j < end; ++j) {
      if (text[j] == U' ') {
        if (j > start && text[j - 1] != U' ') breakAt = j;
        width += font.Advance(text[j]);
        continue;
      }
      width += font.Advance(text[j]);
      if (width <= maxWidth) continue;
      broken = true;
      if (breakAt != std::string::npos) {
        out.push_back({start, breakAt, false});
        start = breakAt;
      } else if (format.endEllipsis) {
        std::size_t wordEnd = j;
        while (wordEnd < end && text[wordEnd] != U' ') ++wordEnd;
        out.push_back({start, wordEnd, true});
        start = wordEnd;
      } else {
        const std::size_t cut = j > start ? j : j + 1;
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

// Cuts a line so that it and the ellipsis fit into maxWidth.
void Ellipsise(TextLine& line, int maxWidth, const Font& font) {
  if (line.width <= maxWidth) return;
  const int room = maxWidth - font.TextWidth(kEllipsis);
  std::size_t keep = 0;
  int width = 0;
  while (keep < line.text.size() && width + font.Advance(line.text[keep]) <= room) {
    width += font.Advance(line.text[keep]);
    ++keep;
  }
  line.text.resize(keep);
  line.text += kEllipsis;
  line.width = width + font.TextWidth(kEllipsis);
  std::erase_if(line.underlined, [keep](int i) { return static_cast<std::size_t>(i) >= keep; });
}

}  // namespace

TextLayout LayOutText(std::string_view utf8, const Rect& rect, const TextFormat& format, const Font& font) {
  const Rect box = LimitCoordinates(rect);
  TextLayout layout;
  layout.lineHeight = font.Metrics().height;
  const Marked marked = ApplyPrefixes(text::Utf8ToUtf32(utf8), format.noPrefix);
  const std::u32string& all = marked.text;

  std::vector<Piece> pieces;
  std::size_t begin = 0;
  while (true) {
    std::size_t end = begin;
    while (end < all.size() && all[end] != U'\n' && all[end] != U'\r') ++end;
    BreakParagraph(all, begin, end, box.Width(), format, font, pieces);
    if (end == all.size()) break;
    begin = end + ((all[end] == U'\r' && end + 1 < all.size() && all[end + 1] == U'\n') ? 2 : 1);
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
    if (piece.ellipsis) Ellipsise(line, box.Width(), font);
    switch (format.align) {
      case TextAlign::kLeft:
        line.x = box.left;
        break;
      case TextAlign::kCentre:
        line.x = box.left + (box.Width() - line.width) / 2;
        break;
      case TextAlign::kRight:
        line.x = box.right - line.width;
        break;
    }
    line.y = y;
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
