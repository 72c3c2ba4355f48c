#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/gfx/FontRequest.h"

// Turns font requests into fonts: fontconfig picks the face file for the
// family, weight and slant (substituting a missing family as the desktop
// would), FreeType opens it. Fonts are cached by their request while someone
// holds them, so every text object asking for the same font shares one glyph
// cache. The engine is process-wide; Reset forgets the cache.
namespace gfx {

class FontEngine {
 public:
  static FontEngine& Instance();

  // nullptr when neither the matched face nor any fallback can be opened.
  std::shared_ptr<const Font> CreateFont(const FontRequest& request);
  // Forgets every cached font; fonts already handed out keep working.
  void Reset();

 private:
  // The engine's own fontconfig configuration, loaded on first use and
  // released with the engine.
  struct Config;

  FontEngine();
  ~FontEngine();

  std::mutex mutex_;
  std::unique_ptr<Config> config_;
  std::vector<std::pair<FontRequest, std::weak_ptr<const Font>>> cache_;
};

}  // namespace gfx
