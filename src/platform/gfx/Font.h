#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gfx/FontFace.h"
#include "platform/gfx/FontRequest.h"
#include "platform/gfx/Glyph.h"
#include "platform/gfx/TextMetrics.h"

// A font: a typeface at one size with its glyph cache. Fonts are shared
// (std::shared_ptr<const Font>) and immutable to their users; glyphs are
// rendered once, on first use, and kept for the font's life, so drawing the
// same text again costs only the compositing. A Font may be used from
// several threads.
namespace gfx {

class Font {
 public:
  // The font for a request, shared with every earlier identical request
  // that is still alive; nullptr when no face can be opened at all.
  static std::shared_ptr<const Font> Create(const FontRequest& request);

  Font(const FontRequest& request, std::string faceFamily, std::unique_ptr<FontFace> face);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontRequest& Request() const { return request_; }
  // The family fontconfig chose for the request.
  const std::string& FaceFamily() const { return faceFamily_; }
  const TextMetrics& Metrics() const { return metrics_; }
  // The escapement taken to a quarter turn: 0, 1 (counter-clockwise, text
  // running up), 2 (upside down) or 3 (clockwise, text running down).
  int QuarterTurns() const { return quarterTurns_; }

  // The glyph of a code point. The reference stays valid while the font
  // lives.
  const Glyph& GlyphOf(char32_t codePoint) const;
  int Advance(char32_t codePoint) const { return GlyphOf(codePoint).advance; }
  // The sum of the advances of a run of text.
  int TextWidth(std::u32string_view text) const;

 private:
  static constexpr char32_t kFirstCached = 0x20;
  static constexpr char32_t kLastCached = 0x7E;

  FontRequest request_;
  std::string faceFamily_;
  int quarterTurns_ = 0;
  mutable std::mutex mutex_;
  std::unique_ptr<FontFace> face_;
  TextMetrics metrics_;
  // Printable ASCII is rendered up front and read without the lock.
  std::array<Glyph, kLastCached - kFirstCached + 1> ascii_;
  mutable std::unordered_map<char32_t, Glyph> others_;
};

}  // namespace gfx
