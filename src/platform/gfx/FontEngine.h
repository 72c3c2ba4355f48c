#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/gfx/FallbackFaces.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontRequest.h"

// Turns font requests into fonts: fontconfig picks the face file for the
// family, weight and slant (substituting a missing family as the desktop
// would), FreeType opens it; the rest of fontconfig's sorted list for the
// same family and style gives the font its fallback faces, looked up when
// the font first meets a character its face lacks. Heights beyond
// kMaxFontPixels are brought to it here. Matches are kept for every family
// and style asked for, and fonts by their request while someone holds them,
// so every text object asking for the same font shares one glyph cache. The
// engine is process-wide; Reset forgets what it keeps.
namespace gfx {

class FontEngine {
 public:
  static FontEngine& Instance();

  // nullptr when fontconfig offers no face or FreeType cannot open it.
  std::shared_ptr<const Font> CreateFont(const FontRequest& request);
  // Loads fontconfig's configuration and matches the default face now, so
  // that the first text drawn does not wait for them.
  void WarmUp();
  // Forgets every cached font and match; fonts already handed out keep
  // working.
  void Reset();

 private:
  // The engine's own fontconfig configuration, loaded on first use and
  // released with the engine.
  struct Config;
  // What fontconfig chose for one family and style.
  struct Match;

  FontEngine();
  ~FontEngine();

  // The callers hold mutex_.
  std::shared_ptr<Match> MatchFor(const FontRequest& request);
  std::shared_ptr<const FallbackFaces> FallbacksFor(const std::shared_ptr<Match>& match);

  std::mutex mutex_;
  std::unique_ptr<Config> config_;
  std::vector<std::shared_ptr<Match>> matches_;
  std::vector<std::pair<FontRequest, std::weak_ptr<const Font>>> cache_;
};

}  // namespace gfx
