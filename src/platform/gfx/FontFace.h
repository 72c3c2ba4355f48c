#pragma once

#include <memory>
#include <string>

#include "platform/gfx/FontRequest.h"
#include "platform/gfx/Glyph.h"
#include "platform/gfx/TextMetrics.h"

// One typeface file opened with FreeType at the size of a FontRequest: measures
// the font and renders glyphs. Not safe for use from two threads at once;
// Font serialises its use.
namespace gfx {

class FontFace {
 public:
  struct Source {
    std::string file;
    int index = 0;
    // The face is lighter than asked for (make it bold) or upright where
    // italic was asked for (slant it).
    bool emboldenGlyphs = false;
    bool slantGlyphs = false;
  };

  // nullptr when FreeType cannot open the file or size the face.
  static std::unique_ptr<FontFace> Open(const Source& source, const FontRequest& request);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const TextMetrics& Metrics() const { return metrics_; }
  // Renders the glyph of a code point antialiased, hinted, with whole-pixel
  // advances; a code point the face lacks gives its missing-glyph shape.
  Glyph Render(char32_t codePoint);

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  void Measure(const FontRequest& request);

  std::unique_ptr<Impl> impl_;
  TextMetrics metrics_;
};

}  // namespace gfx
