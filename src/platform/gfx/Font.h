#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/FallbackFaces.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/FontRequest.h"
#include "platform/gfx/Glyph.h"
#include "platform/gfx/TextMetrics.h"

// A font: a typeface at one size with its glyph cache, and the fallback
// faces that draw the characters its own face lacks, at the same character
// height on its lines. Fonts are shared (std::shared_ptr<const Font>) and
// immutable to their users; a glyph is rendered when it is first drawn or
// measured and kept for the font's life, so drawing the same text again
// costs only the compositing, and a font costs little until it is used. A
// Font may be used from several threads.
namespace gfx {

class Font {
 public:
  // The font for a request, shared with every earlier identical request
  // that is still alive; nullptr when no face can be opened at all.
  static std::shared_ptr<const Font> Create(const FontRequest& request);

  Font(const FontRequest& request, std::string faceFamily, std::unique_ptr<FontFace> face,
       FallbackSource fallbacks = {});
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontRequest& Request() const { return request_; }
  // The family fontconfig chose for the request.
  const std::string& FaceFamily() const { return faceFamily_; }
  const TextMetrics& Metrics() const { return metrics_; }
  // The escapement taken to a quarter turn: 0, 1 (counter-clockwise, text
  // running up), 2 (upside down) or 3 (clockwise, text running down).
  int QuarterTurns() const { return quarterTurns_; }

  // Which face draws a code point: 0, the font's own, when it has the
  // character or when no face has it (its missing-glyph shape is drawn);
  // otherwise 1 + the place of the first fallback face that has it. Decided
  // once for each code point and kept in tables of 256 code points; the
  // fallback faces are looked up only for a character the font's face lacks.
  int FaceOf(char32_t codePoint) const;
  // The glyph of a code point from the face that draws it. The reference
  // stays valid while the font lives.
  const Glyph& GlyphOf(char32_t codePoint) const;
  int Advance(char32_t codePoint) const { return GlyphOf(codePoint).advance; }
  // The width of a line of text as it is drawn (see TextShaper.h).
  int TextWidth(std::u32string_view text) const;

  // A glyph of a shaped run; advance and offsets in 1/64 pixel.
  struct RunGlyph {
    const Glyph* glyph = nullptr;
    std::size_t cluster = 0;
    int advance = 0;
    int offsetX = 0;
    int offsetY = 0;
  };
  // Shapes text[begin, end) with the face FaceOf numbers (FontFace::Shape).
  std::vector<RunGlyph> ShapeRun(int face, std::u32string_view text, std::size_t begin, std::size_t end,
                                 bool rightToLeft, std::uint32_t script) const;

 private:
  using Block = std::array<std::uint8_t, 256>;
  static constexpr char32_t kFirstAscii = 0x20;
  static constexpr char32_t kLastAscii = 0x7E;
  // Fallback faces beyond this many are not consulted.
  static constexpr std::size_t kMaxFallbacks = 254;
  // A code point whose face is not known yet.
  static constexpr std::uint8_t kUnresolved = 255;

  // The callers hold mutex_.
  FontFace* FaceAt(int index) const;
  int FaceOfLocked(char32_t codePoint) const;
  const Glyph& RenderedGlyph(int face, unsigned index) const;
  const Glyph& GlyphOfLocked(char32_t codePoint) const;

  FontRequest request_;
  std::string faceFamily_;
  int quarterTurns_ = 0;
  TextMetrics metrics_;
  mutable std::mutex mutex_;
  // [0] is the font's own face; a fallback face is opened when a block of
  // characters first needs it (and stays nullptr when it cannot be opened).
  mutable std::vector<std::unique_ptr<FontFace>> faces_;
  mutable std::vector<bool> opened_;
  FallbackSource fallbackSource_;
  mutable std::shared_ptr<const FallbackFaces> fallbacks_;
  mutable bool fallbacksAsked_ = false;
  mutable std::unordered_map<char32_t, Block> blocks_;
  // Glyphs by face and glyph index; the nodes stay where they are.
  mutable std::unordered_map<std::uint64_t, Glyph> glyphs_;
  mutable std::unordered_map<char32_t, const Glyph*> byCodePoint_;
  // Printable ASCII, once rendered, is read without the lock.
  mutable std::array<std::atomic<const Glyph*>, kLastAscii - kFirstAscii + 1> ascii_{};
};

}  // namespace gfx
