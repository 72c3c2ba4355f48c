/*
 * Finds, renders and caches the glyphs of one font, falling back to other faces for characters its
 * own face lacks. A code point is resolved to a face index by FaceOfLocked, then to a glyph by
 * RenderedGlyph, which both GlyphOf and ShapeRun draw on. The caches fill lazily inside const
 * methods, so mutex_ must be held around FaceAt, RenderedGlyph and the Locked methods. The public
 * lookups take it themselves, except when GlyphOf finds an ASCII glyph already published.
 */
#include "platform/gfx/Font.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/FontEngine.h"
#include "platform/gfx/TextShaper.h"

namespace gfx {

std::shared_ptr<const Font> Font::Create(const FontRequest& request) {
  return FontEngine::Instance().CreateFont(request);
}

Font::Font(const FontRequest& request, std::string faceFamily, std::unique_ptr<FontFace> face,
           FallbackSource fallbacks)
    : request_(request),
      faceFamily_(std::move(faceFamily)),
      metrics_(face->Metrics()),
      fallbackSource_(std::move(fallbacks)) {
  // Escapement is rounded to whole quarter turns, 900 units each, and brought into 0 to 3: -900
  // gives -1, which becomes 3.
  const int turns = static_cast<int>(std::lround(request.escapement / 900.0)) % 4;
  quarterTurns_ = turns < 0 ? turns + 4 : turns;
  faces_.push_back(std::move(face));
  // Slot 0 counts as opened from the start, so FaceAt never computes a fallback index of -1 for
  // it.
  opened_.push_back(true);
}

FontFace* Font::FaceAt(int index) const {
  const auto i = static_cast<std::size_t>(index);
  if (!opened_[i]) {
    // Marked before the attempt, so a face that fails to open stays null and is not tried again.
    opened_[i] = true;
    faces_[i] = FontFace::OpenAtEm((*fallbacks_)[i - 1].source, faces_[0]->EmPixels());
  }
  return faces_[i].get();
}

// Answers are cached in blocks of 256 code points: U+4E2D is entry 0x2D of block 0x4E00. One byte
// holds the face index, so kMaxFallbacks must keep every index within a byte and different from
// kUnresolved.
int Font::FaceOfLocked(char32_t codePoint) const {
  auto it = blocks_.find(codePoint & ~char32_t{0xFF});
  if (it == blocks_.end()) {
    Block unknown;
    unknown.fill(kUnresolved);
    it = blocks_.emplace(codePoint & ~char32_t{0xFF}, unknown).first;
  }
  std::uint8_t& face = it->second[codePoint & 0xFF];
  if (face != kUnresolved) return face;
  // Stored first, so a character that no face covers is remembered as belonging to the font's own
  // face and is not searched for again.
  face = 0;
  if (faces_[0]->GlyphIndex(codePoint) != 0) return face;
  if (!fallbacksAsked_) {
    // The source is asked once, even if it returns nullptr; faces_ then keeps its single entry and
    // the loop below never touches fallbacks_.
    fallbacksAsked_ = true;
    if (fallbackSource_) fallbacks_ = fallbackSource_();
    const std::size_t count = fallbacks_ ? std::min(fallbacks_->size(), kMaxFallbacks) : 0;
    faces_.resize(1 + count);
    opened_.resize(1 + count, false);
  }
  for (std::size_t k = 1; k < faces_.size(); ++k) {
    // Coverage is tested first so that faces lacking the character are not opened; one that covers
    // it but cannot be opened is passed over for the next.
    if ((*fallbacks_)[k - 1].covers(codePoint) && FaceAt(static_cast<int>(k)) != nullptr) {
      face = static_cast<std::uint8_t>(k);
      break;
    }
  }
  return face;
}

int Font::FaceOf(char32_t codePoint) const {
  std::lock_guard lock(mutex_);
  return FaceOfLocked(codePoint);
}

// The face index sits above the low 32 bits of the key, so glyph 5 of face 1 is 0x100000005. The
// face must already be open. Entries must keep their address and not be erased, because
// byCodePoint_, ascii_ and shaped runs hold pointers to them.
const Glyph& Font::RenderedGlyph(int face, unsigned index) const {
  const std::uint64_t key = (static_cast<std::uint64_t>(face) << 32) | index;
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) it = glyphs_.emplace(key, faces_[static_cast<std::size_t>(face)]->Render(index)).first;
  return it->second;
}

const Glyph& Font::GlyphOfLocked(char32_t codePoint) const {
  auto it = byCodePoint_.find(codePoint);
  if (it != byCodePoint_.end()) return *it->second;
  const int face = FaceOfLocked(codePoint);
  const Glyph& glyph = RenderedGlyph(face, faces_[static_cast<std::size_t>(face)]->GlyphIndex(codePoint));
  byCodePoint_.emplace(codePoint, &glyph);
  return glyph;
}

const Glyph& Font::GlyphOf(char32_t codePoint) const {
  const bool ascii = codePoint >= kFirstAscii && codePoint <= kLastAscii;
  if (ascii) {
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees the finished glyph without locking.
    if (const Glyph* glyph = ascii_[codePoint - kFirstAscii].load(std::memory_order_acquire)) return *glyph;
  }
  std::lock_guard lock(mutex_);
  const Glyph& glyph = GlyphOfLocked(codePoint);
  if (ascii) ascii_[codePoint - kFirstAscii].store(&glyph, std::memory_order_release);
  return glyph;
}

int Font::TextWidth(std::u32string_view text) const { return ShapeText(*this, text).width; }

// The face must be an index that FaceOf has returned, since its slot is used without opening it.
// The glyph pointers in the result refer to this font's cache, so the font must outlive the run.
std::vector<Font::RunGlyph> Font::ShapeRun(int face, std::u32string_view text, std::size_t begin, std::size_t end,
                                           bool rightToLeft, std::uint32_t script) const {
  std::lock_guard lock(mutex_);
  FontFace* shaper = faces_[static_cast<std::size_t>(face)].get();
  std::vector<RunGlyph> run;
  for (const FontFace::ShapedGlyph& g : shaper->Shape(text, begin, end, rightToLeft, script)) {
    run.push_back({&RenderedGlyph(face, g.index), g.cluster, g.advance, g.offsetX, g.offsetY});
  }
  return run;
}

}  // namespace gfx
