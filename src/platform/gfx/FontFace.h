#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/FontRequest.h"
#include "platform/gfx/Glyph.h"
#include "platform/gfx/TextMetrics.h"

// One typeface file opened with FreeType at one size: measures the font,
// finds and renders glyphs and shapes runs of text with HarfBuzz. Not safe
// for use from two threads at once; Font serialises its use.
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

  // A glyph of a shaped run, in HarfBuzz's units of 1/64 pixel.
  struct ShapedGlyph {
    unsigned index = 0;
    // The index into the text of the first character the glyph draws.
    std::size_t cluster = 0;
    int advance = 0;
    int offsetX = 0;
    // Upwards.
    int offsetY = 0;
  };

  // Sized for the request and measured; nullptr when FreeType cannot open
  // the file or size the face.
  static std::unique_ptr<FontFace> Open(const Source& source, const FontRequest& request);
  // Sized to a character height in pixels, without metrics: a face that
  // draws what another face lacks, on that face's lines.
  static std::unique_ptr<FontFace> OpenAtEm(const Source& source, double emPixels);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const TextMetrics& Metrics() const { return metrics_; }
  // The character (em) height in pixels the face is sized to.
  double EmPixels() const;
  // The face's glyph for a code point; 0, its missing-glyph shape, when it
  // has none.
  unsigned GlyphIndex(char32_t codePoint) const;
  // Renders a glyph antialiased, hinted, with a whole-pixel advance.
  Glyph Render(unsigned glyphIndex);
  // Shapes text[begin, end) as one run of one script (an ISO 15924 tag as
  // HarfBuzz takes it) and direction; the text around the run is context
  // (Arabic letters join across it). The glyphs come in drawing order, left
  // to right, with the hinted advances Render gives.
  std::vector<ShapedGlyph> Shape(std::u32string_view text, std::size_t begin, std::size_t end, bool rightToLeft,
                                 std::uint32_t script);

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  static std::unique_ptr<Impl> OpenFile(const Source& source);
  bool SetEm(double emPixels);
  void Measure(const FontRequest& request);

  std::unique_ptr<Impl> impl_;
  TextMetrics metrics_;
};

}  // namespace gfx
