#include "platform/gfx/FontEngine.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace gfx {

namespace {

struct Matched {
  FontFace::Source source;
  std::string family;
};

// Asks fontconfig for the best face; nullopt when it offers none.
std::optional<Matched> MatchFace(FcConfig* config, const FontRequest& request) {
  FcPattern* pattern = FcPatternCreate();
  const std::string family = request.family.empty() ? "sans-serif" : request.family;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  const int weight = request.weight <= 0 ? 400 : std::clamp(request.weight, 1, 1000);
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return std::nullopt;
  Matched m;
  FcChar8* file = nullptr;
  FcChar8* matchedFamily = nullptr;
  int index = 0;
  int matchedWeight = FC_WEIGHT_REGULAR;
  int matchedSlant = FC_SLANT_ROMAN;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) m.source.file = reinterpret_cast<char*>(file);
  if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch) {
    m.family = reinterpret_cast<char*>(matchedFamily);
  }
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) m.source.index = index;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
  FcPatternGetInteger(match, FC_SLANT, 0, &matchedSlant);
  FcPatternDestroy(match);
  if (m.source.file.empty()) return std::nullopt;
  // A bold request answered by a regular face is made bold by hand, as the
  // system does; likewise an italic request answered by an upright face.
  m.source.emboldenGlyphs = weight >= 600 && matchedWeight < FC_WEIGHT_DEMIBOLD;
  m.source.slantGlyphs = request.italic && matchedSlant == FC_SLANT_ROMAN;
  return m;
}

}  // namespace

struct FontEngine::Config {
  FcConfig* handle = FcInitLoadConfigAndFonts();
  ~Config() {
    if (handle != nullptr) FcConfigDestroy(handle);
  }
};

FontEngine::FontEngine() = default;
FontEngine::~FontEngine() = default;

FontEngine& FontEngine::Instance() {
  static FontEngine engine;
  return engine;
}

std::shared_ptr<const Font> FontEngine::CreateFont(const FontRequest& request) {
  std::lock_guard lock(mutex_);
  std::erase_if(cache_, [](const auto& entry) { return entry.second.expired(); });
  for (const auto& [cachedRequest, weak] : cache_) {
    if (cachedRequest == request) {
      if (auto font = weak.lock()) return font;
    }
  }
  if (!config_) config_ = std::make_unique<Config>();
  if (config_->handle == nullptr) return nullptr;
  std::optional<Matched> matched = MatchFace(config_->handle, request);
  if (!matched) return nullptr;
  std::unique_ptr<FontFace> face = FontFace::Open(matched->source, request);
  if (!face) return nullptr;
  auto font = std::make_shared<const Font>(request, matched->family, std::move(face));
  cache_.emplace_back(request, font);
  return font;
}

void FontEngine::Reset() {
  std::lock_guard lock(mutex_);
  cache_.clear();
}

}  // namespace gfx
