/*
 * Wraps a FreeType face and, once text is shaped, a HarfBuzz font over it. OpenFile comes first,
 * then SetEm, either directly or through Measure, which works out the em from the request; a face
 * whose size could not be set is not handed out. Rendering and shaping rely on that size. The
 * FreeType library is shared by the open faces and locked while one is created or destroyed.
 */
#include "platform/gfx/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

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

// Keeps just a weak reference, so the library goes when the last face does and is made afresh for
// the next. The lock stops two threads from each building one.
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
  // Released after the destructor's body has run, so the library still exists for FT_Done_Face.
  std::shared_ptr<Library> library;
  FT_Face face = nullptr;
  // HarfBuzz's view of the face, made when the face first shapes a run.
  hb_font_t* shaper = nullptr;
  bool embolden = false;
  bool slant = false;
  double emPixels = 0;

  ~Impl() {
    // HarfBuzz was given the face without taking ownership, so its font has to go first, while the
    // face is still there.
    if (shaper != nullptr) hb_font_destroy(shaper);
    if (face != nullptr) {
      std::lock_guard lock(library->mutex);
      FT_Done_Face(face);
    }
  }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace::Impl> FontFace::OpenFile(const Source& source) {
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
  return impl;
}

std::unique_ptr<FontFace> FontFace::Open(const Source& source, const FontRequest& request) {
  std::unique_ptr<Impl> impl = OpenFile(source);
  if (!impl) return nullptr;
  std::unique_ptr<FontFace> face(new FontFace(std::move(impl)));
  face->Measure(request);
  // Measure reports no result; an emPixels above 0 is the sign that SetEm succeeded.
  if (face->impl_->emPixels <= 0) return nullptr;
  return face;
}

std::unique_ptr<FontFace> FontFace::OpenAtEm(const Source& source, double emPixels) {
  std::unique_ptr<Impl> impl = OpenFile(source);
  if (!impl) return nullptr;
  std::unique_ptr<FontFace> face(new FontFace(std::move(impl)));
  if (!face->SetEm(emPixels)) return nullptr;
  return face;
}

double FontFace::EmPixels() const { return impl_->emPixels; }

bool FontFace::SetEm(double emPixels) {
  FT_Face face = impl_->face;
  if (FT_IS_SCALABLE(face)) {
    // Sizes are in 1/64 point, and at 72 dots per inch a point is a pixel: 12.5 pixels is passed
    // as 800. The zero width means the same as the height.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64)), 72, 72) != 0) return false;
  } else if (face->num_fixed_sizes > 0) {
    // A bitmap face takes its first stored size whatever was asked for, so the em recorded is that
    // size's own.
    if (FT_Select_Size(face, 0) != 0) return false;
    emPixels = face->available_sizes[0].y_ppem / 64.0;
  } else {
    return false;
  }
  impl_->emPixels = emPixels;
  return emPixels > 0;
}

void FontFace::Measure(const FontRequest& request) {
  FT_Face face = impl_->face;
  // Null for a face without this table; FreeType also marks a missing one with version 0xFFFF,
  // hence the paired tests below.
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
    // Scales the em so that ascent plus descent fills the cell: with 2048 units per em, 1854 up
    // and 434 down, a 16 pixel cell gives 16 * 2048 / 2288, about 14.32.
    em = (upem > 0 && ascUnits + descUnits > 0) ? cell * upem / (ascUnits + descUnits) : cell;
  }
  if (!SetEm(em)) return;
  em = impl_->emPixels;
  TextMetrics& m = metrics_;
  if (scalable && upem > 0) {
    const double scale = em / upem;
    m.ascent = Round(ascUnits * scale);
    m.descent = Round(descUnits * scale);
    // Rounding both parts can overshoot the cell: 896 and 128 of 1024 units at 12 pixels are 10.5
    // and 1.5, rounded to 11 and 2. Taking descent as the remainder, 1, keeps the height at 12.
    if (request.height > 0) m.descent = request.height - m.ascent;
    // FreeType gives the middle of the underline, negative below the baseline; this turns it into
    // the top edge, counted downwards. With 1000 units, em 20, position -125 and thickness 50 that
    // is 2.5 - 0.5 = 2.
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
  if (m.averageCharWidth == 0) m.averageCharWidth = Render(GlyphIndex(U'x')).advance;
}

unsigned FontFace::GlyphIndex(char32_t codePoint) const { return FT_Get_Char_Index(impl_->face, codePoint); }

Glyph FontFace::Render(unsigned index) {
  Glyph glyph;
  FT_Face face = impl_->face;
  // Outlines are preferred over embedded bitmaps; the second load accepts a bitmap for a glyph
  // that has no outline.
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0 &&
      FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
    return glyph;
  }
  FT_GlyphSlot slot = face->glyph;
  if (impl_->slant) FT_GlyphSlot_Oblique(slot);
  if (impl_->embolden) FT_GlyphSlot_Embolden(slot);
  // Read after emboldening, which widens it. Adding 32 rounds to the nearest pixel: 480 (7.5)
  // gives 8, 479 gives 7. The returns below keep this advance, so the pen still moves when there
  // is no mask.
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

std::vector<FontFace::ShapedGlyph> FontFace::Shape(std::u32string_view text, std::size_t begin, std::size_t end,
                                                  bool rightToLeft, std::uint32_t script) {
  // Made after the face is sized, as HarfBuzz takes its scale from the face at this point; the
  // size does not change afterwards.
  if (impl_->shaper == nullptr) {
    impl_->shaper = hb_ft_font_create(impl_->face, nullptr);
    // Hinted advances, as Render gives them.
    hb_ft_font_set_load_flags(impl_->shaper, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
  }
  hb_buffer_t* buffer = hb_buffer_create();
  static_assert(sizeof(char32_t) == sizeof(std::uint32_t));
  // The whole text goes in with the run marked out, so clusters count from the start of text, not
  // from begin.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                      static_cast<unsigned>(begin), static_cast<int>(end - begin));
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, static_cast<hb_script_t>(script));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(impl_->shaper, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  // A face made bold by hand is wider by what the emboldening adds to
  // each advance (as Render does).
  const int bolder =
      impl_->embolden ? static_cast<int>(FT_MulFix(impl_->face->units_per_EM, impl_->face->size->metrics.y_scale) / 24)
                      : 0;
  std::vector<ShapedGlyph> glyphs;
  glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    // A zero advance stays zero, so a combining mark does not push the next glyph on. Otherwise
    // bolder adds 1/24 em: at 24 pixels, 1536 / 24 = 64, one pixel.
    const int advance = positions[i].x_advance;
    glyphs.push_back({infos[i].codepoint, infos[i].cluster, advance + (advance != 0 ? bolder : 0),
                      positions[i].x_offset, positions[i].y_offset});
  }
  hb_buffer_destroy(buffer);
  return glyphs;
}

}  // namespace gfx
