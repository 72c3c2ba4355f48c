#include "platform/gfx/Font.h"

#include <cmath>

#include "platform/gfx/FontEngine.h"

namespace gfx {

std::shared_ptr<const Font> Font::Create(const FontRequest& request) { return FontEngine::Instance().CreateFont(request); }

Font::Font(const FontRequest& request, std::string faceFamily, std::unique_ptr<FontFace> face)
    : request_(request), faceFamily_(std::move(faceFamily)), face_(std::move(face)), metrics_(face_->Metrics()) {
  const int turns = static_cast<int>(std::lround(request.escapement / 900.0)) % 4;
  quarterTurns_ = turns < 0 ? turns + 4 : turns;
  for (char32_t c = kFirstCached; c <= kLastCached; ++c) ascii_[c - kFirstCached] = face_->Render(c);
}

const Glyph& Font::GlyphOf(char32_t codePoint) const {
  if (codePoint >= kFirstCached && codePoint <= kLastCached) return ascii_[codePoint - kFirstCached];
  std::lock_guard lock(mutex_);
  auto it = others_.find(codePoint);
  if (it == others_.end()) it = others_.emplace(codePoint, face_->Render(codePoint)).first;
  return it->second;
}

int Font::TextWidth(std::u32string_view text) const {
  int width = 0;
  for (char32_t c : text) width += Advance(c);
  return width;
}

}  // namespace gfx
