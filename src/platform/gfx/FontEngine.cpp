/*
 * Reduces a request to a family, weight and slant, has fontconfig match that style once, opens the
 * face file found and wraps it in a Font. The Font also receives a closure that runs the sorted
 * fallback search when first called. matches_ holds its answers strongly and cache_ holds fonts
 * weakly, so a font dies with its last user. One mutex guards both lists, the configuration and
 * the fields of a Match. The configuration must be loaded before MatchFor or FallbacksFor runs.
 */
#include "platform/gfx/FontEngine.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>

namespace gfx {

namespace {

// The family, weight and slant that fontconfig is asked for.
struct Style {
  std::string family;
  int weight = 400;
  bool italic = false;

  friend bool operator==(const Style&, const Style&) = default;
};

// Normalises the request so that equal wishes compare equal in MatchFor: an empty family with
// weight 0 becomes sans-serif at 400, the same Style as asking for those outright. A weight of
// 1200 becomes 1000.
Style StyleOf(const FontRequest& request) {
  return {request.family.empty() ? "sans-serif" : request.family,
          request.weight <= 0 ? 400 : std::clamp(request.weight, 1, 1000), request.italic};
}

// Returns a pattern the caller must destroy. Both substitutions have to come before matching: the
// first applies the configuration's rules, the second fills in properties still unset.
FcPattern* PatternFor(FcConfig* config, const Style& style) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(style.family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(style.weight));
  FcPatternAddInteger(pattern, FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

// The face file one of fontconfig's answers names; an empty file when it
// names none.
FontFace::Source SourceOf(FcPattern* font, const Style& style) {
  FontFace::Source source;
  FcChar8* file = nullptr;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) source.file = reinterpret_cast<char*>(file);
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) source.index = index;
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(font, FC_SLANT, 0, &slant);
  // A bold request answered by a regular face is made bold by hand, as the
  // system does; likewise an italic request answered by an upright face.
  source.emboldenGlyphs = style.weight >= 600 && weight < FC_WEIGHT_DEMIBOLD;
  source.slantGlyphs = style.italic && slant == FC_SLANT_ROMAN;
  return source;
}

bool IsFlag(FcPattern* font, const char* property) {
  FcBool value = FcFalse;
  return FcPatternGetBool(font, property, 0, &value) == FcResultMatch && value == FcTrue;
}

// A copy of a face's character set of its own, so that it outlives the
// configuration it came from.
std::function<bool(char32_t)> CoverageOf(FcPattern* font) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return [](char32_t) { return false; };
  std::shared_ptr<FcCharSet> own(FcCharSetCreate(), FcCharSetDestroy);
  FcCharSetMerge(own.get(), charset, nullptr);
  return [own](char32_t c) { return FcCharSetHasChar(own.get(), c) == FcTrue; };
}

}  // namespace

struct FontEngine::Config {
  FcConfig* handle = FcInitLoadConfigAndFonts();
  ~Config() {
    if (handle != nullptr) FcConfigDestroy(handle);
  }
};

struct FontEngine::Match {
  Style style;
  // file is empty when fontconfig offered nothing.
  FontFace::Source source;
  std::string family;
  // Set once the fallback search has been tried, even if it gave nothing, so null in fallbacks is
  // then a remembered answer.
  bool sorted = false;
  std::shared_ptr<const FallbackFaces> fallbacks;
};

FontEngine::FontEngine() = default;
FontEngine::~FontEngine() = default;

FontEngine& FontEngine::Instance() {
  static FontEngine engine;
  return engine;
}

std::shared_ptr<FontEngine::Match> FontEngine::MatchFor(const FontRequest& request) {
  const Style style = StyleOf(request);
  for (const auto& match : matches_) {
    if (match->style == style) return match;
  }
  auto match = std::make_shared<Match>();
  match->style = style;
  FcPattern* pattern = PatternFor(config_->handle, style);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config_->handle, pattern, &result);
  FcPatternDestroy(pattern);
  if (font != nullptr) {
    match->source = SourceOf(font, style);
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) {
      match->family = reinterpret_cast<char*>(family);
    }
    FcPatternDestroy(font);
  }
  // Kept even when no file was found, so the same style is not put to fontconfig again until
  // Reset.
  matches_.push_back(match);
  return match;
}

std::shared_ptr<const FallbackFaces> FontEngine::FallbacksFor(const std::shared_ptr<Match>& match) {
  if (match->sorted) return match->fallbacks;
  match->sorted = true;
  FcPattern* pattern = PatternFor(config_->handle, match->style);
  FcResult result = FcResultNoMatch;
  // Trimmed: a face that adds no character to those before it is left out.
  FcFontSet* sorted = FcFontSort(config_->handle, pattern, FcTrue, nullptr, &result);
  FcPatternDestroy(pattern);
  if (sorted == nullptr) return nullptr;
  auto faces = std::make_shared<FallbackFaces>();
  for (int i = 0; i < sorted->nfont; ++i) {
    FcPattern* font = sorted->fonts[i];
    // Bitmap faces do not scale to the font's size, and colour faces hold
    // pictures the glyph masks cannot carry.
    if (!IsFlag(font, FC_SCALABLE) || IsFlag(font, FC_COLOR)) continue;
    FontFace::Source source = SourceOf(font, match->style);
    // The font's own face is tried before its fallbacks, so listing it again would add nothing.
    // The index is compared too, because one collection file can hold several faces.
    if (source.file.empty() || (source.file == match->source.file && source.index == match->source.index)) continue;
    faces->push_back({std::move(source), CoverageOf(font)});
  }
  FcFontSetDestroy(sorted);
  match->fallbacks = std::move(faces);
  return match->fallbacks;
}

std::shared_ptr<const Font> FontEngine::CreateFont(const FontRequest& asked) {
  FontRequest request = asked;
  // Clamped before the lookup, so requests for 600 and 512 pixels that are otherwise alike share
  // one cache entry and one font.
  request.height = std::clamp(request.height, -kMaxFontPixels, kMaxFontPixels);
  std::lock_guard lock(mutex_);
  std::erase_if(cache_, [](const auto& entry) { return entry.second.expired(); });
  for (const auto& [cachedRequest, weak] : cache_) {
    if (cachedRequest == request) {
      // The last user may let go of the font on another thread after the sweep above, so lock can
      // still fail; a new font is then made.
      if (auto font = weak.lock()) return font;
    }
  }
  if (!config_) config_ = std::make_unique<Config>();
  // A failed load leaves config_ set with a null handle, so later requests end here without
  // another attempt.
  if (config_->handle == nullptr) return nullptr;
  const std::shared_ptr<Match> match = MatchFor(request);
  if (match->source.file.empty()) return nullptr;
  std::unique_ptr<FontFace> face = FontFace::Open(match->source, request);
  if (!face) return nullptr;
  // The closure takes mutex_ itself, which is not recursive, so it must not run while CreateFont
  // holds the lock. It shares the Match, which therefore outlives a Reset.
  FallbackSource fallbacks = [this, match] {
    std::lock_guard fallbackLock(mutex_);
    return FallbacksFor(match);
  };
  auto font = std::make_shared<const Font>(request, match->family, std::move(face), std::move(fallbacks));
  cache_.emplace_back(request, font);
  return font;
}

void FontEngine::WarmUp() {
  std::lock_guard lock(mutex_);
  if (!config_) config_ = std::make_unique<Config>();
  if (config_->handle != nullptr) MatchFor(FontRequest{});
}

// Leaves config_ loaded: fonts still in use may yet call their closure, and FallbacksFor needs the
// handle for that.
void FontEngine::Reset() {
  std::lock_guard lock(mutex_);
  cache_.clear();
  matches_.clear();
}

}  // namespace gfx
