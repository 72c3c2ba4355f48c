#include "platform/gfx/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <numeric>

namespace gfx {

namespace {

// Marks sit on the character before them and format characters (joiners,
// direction marks, variation selectors) change how their neighbours are
// drawn: both stay in their neighbour's run and need the shaper.
bool Attaches(char32_t c) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      return false;
  }
}

bool NeedsShaping(char32_t c) {
  // Below the combining diacritics every character is a simple one.
  if (c < 0x0300) return false;
  const FriBidiCharType type = fribidi_get_bidi_type(c);
  if (FRIBIDI_IS_RTL(type) || FRIBIDI_IS_ARABIC(type) || FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type)) {
    return true;
  }
  return Attaches(c);
}

int Pixels(int units) { return (units + 32) >> 6; }

void PlaceSimple(const Font& font, std::u32string_view text, std::size_t begin, std::size_t end, int& pen,
                 ShapedText& out) {
  for (std::size_t i = begin; i < end; ++i) {
    const Glyph& g = font.GlyphOf(text[i]);
    const int x = Pixels(pen);
    out.glyphs.push_back({&g, x, 0, g.advance, i});
    out.advances[i] = g.advance;
    out.clusterStarts[i] = true;
    pen += g.advance * 64;
  }
}

// The embedding level of each character in a left-to-right paragraph.
std::vector<FriBidiLevel> Levels(std::u32string_view text) {
  static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
  const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
  const auto n = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size(), 0);
  fribidi_get_bidi_types(chars, n, types.data());
  fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_LTR;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0) {
    std::fill(levels.begin(), levels.end(), 0);
  }
  return levels;
}

// Each character's script, characters common to several scripts (spaces,
// digits, punctuation) and marks taking that of the character before them,
// or at the start that of the first character with a script of its own.
std::vector<hb_script_t> Scripts(std::u32string_view text) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(text.size(), HB_SCRIPT_INVALID);
  hb_script_t last = HB_SCRIPT_INVALID;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const hb_script_t s = hb_unicode_script(unicode, text[i]);
    if (s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN) last = s;
    scripts[i] = last;
  }
  const auto first = std::find_if(scripts.begin(), scripts.end(), [](hb_script_t s) { return s != HB_SCRIPT_INVALID; });
  std::fill(scripts.begin(), first, first == scripts.end() ? HB_SCRIPT_COMMON : *first);
  return scripts;
}

struct Run {
  std::size_t begin;
  std::size_t end;
  FriBidiLevel level;
  int face;
  hb_script_t script;
  bool shaped;
};

std::vector<Run> Itemise(const Font& font, std::u32string_view text) {
  const std::vector<FriBidiLevel> levels = Levels(text);
  const std::vector<hb_script_t> scripts = Scripts(text);
  std::vector<Run> runs;
  int face = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 0 || !Attaches(text[i])) face = font.FaceOf(text[i]);
    if (runs.empty() || runs.back().level != levels[i] || runs.back().face != face ||
        runs.back().script != scripts[i]) {
      runs.push_back({i, i, levels[i], face, scripts[i], (levels[i] & 1) != 0});
    }
    runs.back().end = i + 1;
    runs.back().shaped = runs.back().shaped || NeedsShaping(text[i]);
  }
  return runs;
}

// The runs in drawing order: from the highest level down to the lowest odd
// one, every stretch of runs at that level or above is reversed.
std::vector<std::size_t> VisualOrder(const std::vector<Run>& runs) {
  std::vector<std::size_t> order(runs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  int highest = 0;
  for (const Run& run : runs) highest = std::max(highest, static_cast<int>(run.level));
  for (int level = highest; level >= 1; --level) {
    for (std::size_t i = 0; i < order.size();) {
      if (runs[order[i]].level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < order.size() && runs[order[j]].level >= level) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return order;
}

}  // namespace

ShapedText ShapeText(const Font& font, std::u32string_view text) {
  ShapedText out;
  out.advances.assign(text.size(), 0);
  out.clusterStarts.assign(text.size(), false);
  out.glyphs.reserve(text.size());
  int pen = 0;
  if (std::none_of(text.begin(), text.end(), NeedsShaping)) {
    PlaceSimple(font, text, 0, text.size(), pen, out);
    out.width = Pixels(pen);
    return out;
  }
  const std::vector<Run> runs = Itemise(font, text);
  for (const std::size_t index : VisualOrder(runs)) {
    const Run& run = runs[index];
    if (!run.shaped) {
      PlaceSimple(font, text, run.begin, run.end, pen, out);
      continue;
    }
    out.clusterStarts[run.begin] = true;
    for (const Font::RunGlyph& g :
         font.ShapeRun(run.face, text, run.begin, run.end, (run.level & 1) != 0, static_cast<std::uint32_t>(run.script))) {
      const int advance = Pixels(pen + g.advance) - Pixels(pen);
      out.glyphs.push_back({g.glyph, Pixels(pen + g.offsetX), Pixels(g.offsetY), advance, g.cluster});
      out.advances[g.cluster] += advance;
      out.clusterStarts[g.cluster] = true;
      pen += g.advance;
    }
  }
  out.width = Pixels(pen);
  return out;
}

}  // namespace gfx
