#include "platform/gfx/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <mutex>

namespace gfx {

namespace {

// The FreeType library every face is opened with. It lives while some face
// does; creating and destroying faces goes through its lock.
struct Library {
  std::mutex mutex;
  FT_Library handle = nullptr;
  Library() {
    if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
  }
  ~Library() {
    if (handle != nullptr) FT_Done_FreeType(handle);
  }
};

std::shared_ptr<Library> SharedLibrary() {
  static std::mutex mutex;
  static std::weak_ptr<Library> shared;
  std::lock_guard lock(mutex);
  auto library = shared.lock();
  if (!library) {
    library = std::make_shared<Library>();
    shared = library;
  }
  return library;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

struct FontFace::Impl {
  std::shared_ptr<Library> library;
  FT_Face face = nullptr;
  bool embolden = false;
  bool slant = false;
  double emPixels = 0;

  ~Impl() {
    if (face != nullptr) {
      std::lock_guard lock(library->mutex);
      FT_Done_Face(face);
    }
  }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const Source& source, const FontRequest& request) {
  auto impl = std::make_unique<Impl>();
  impl->library = SharedLibrary();
  if (impl->library->handle == nullptr) return nullptr;
  {
    std::lock_guard lock(impl->library->mutex);
    if (FT_New_Face(impl->library->handle, source.file.c_str(), source.index, &impl->face) != 0) {
      impl->face = nullptr;
      return nullptr;
    }
  }
  impl->embolden = source.emboldenGlyphs;
  impl->slant = source.slantGlyphs;
  FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
  std::unique_ptr<FontFace> face(new FontFace(std::move(impl)));
  face->Measure(request);
  if (face->impl_->emPixels <= 0) return nullptr;
  return face;
}

void FontFace::Measure(const FontRequest& request) {
  FT_Face face = impl_->face;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const bool scalable = FT_IS_SCALABLE(face);
  const double upem = scalable ? face->units_per_EM : 0;
  // The system's cell is the typeface's Windows ascent plus descent; faces
  // without those use their general ascender and descender.
  double ascUnits = scalable ? face->ascender : 0;
  double descUnits = scalable ? -face->descender : 0;
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascUnits = os2->usWinAscent;
    descUnits = os2->usWinDescent;
  }
  double em = 0;
  if (request.height < 0) {
    em = -request.height;
  } else {
    const int cell = request.height == 0 ? 16 : request.height;
    em = (upem > 0 && ascUnits + descUnits > 0) ? cell * upem / (ascUnits + descUnits) : cell;
  }
  if (scalable) {
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) return;
  } else if (face->num_fixed_sizes > 0) {
    if (FT_Select_Size(face, 0) != 0) return;
    em = face->available_sizes[0].y_ppem / 64.0;
  } else {
    return;
  }
  impl_->emPixels = em;
  TextMetrics& m = metrics_;
  if (scalable && upem > 0) {
    const double scale = em / upem;
    m.ascent = Round(ascUnits * scale);
    m.descent = Round(descUnits * scale);
    if (request.height > 0) m.descent = request.height - m.ascent;
    m.underlinePosition =
        std::max(1, Round(-face->underline_position * scale - face->underline_thickness * scale / 2));
    m.underlineThickness = std::max(1, Round(face->underline_thickness * scale));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
      m.strikeoutPosition = Round(os2->yStrikeoutPosition * scale);
      m.strikeoutThickness = std::max(1, Round(os2->yStrikeoutSize * scale));
    } else {
      m.strikeoutPosition = Round(em * 0.3);
      m.strikeoutThickness = m.underlineThickness;
    }
    if (os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0) {
      m.averageCharWidth = Round(os2->xAvgCharWidth * scale);
    }
  } else {
    m.ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    m.descent = static_cast<int>(-face->size->metrics.descender >> 6);
    m.underlinePosition = 1;
    m.strikeoutPosition = m.ascent / 3;
  }
  m.height = m.ascent + m.descent;
  m.internalLeading = std::max(0, m.height - Round(em));
  if (m.averageCharWidth == 0) m.averageCharWidth = Render(U'x').advance;
}

Glyph FontFace::Render(char32_t codePoint) {
  Glyph glyph;
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, codePoint);
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0 &&
      FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
    return glyph;
  }
  FT_GlyphSlot slot = face->glyph;
  if (impl_->slant) FT_GlyphSlot_Oblique(slot);
  if (impl_->embolden) FT_GlyphSlot_Embolden(slot);
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.stride = (glyph.width + 3) & ~3;
  glyph.coverage.assign(static_cast<std::size_t>(glyph.stride) * static_cast<std::size_t>(glyph.height), 0);
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      const std::uint8_t value = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY
                                     ? row[x]
                                     : static_cast<std::uint8_t>(((row[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0);
      glyph.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(glyph.stride) +
                     static_cast<std::size_t>(x)] = value;
    }
  }
  return glyph;
}

}  // namespace gfx
