#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/Colour.h"
#include "platform/imaging/ByteReader.h"
#include "platform/imaging/Decoded.h"
#include "platform/imaging/Image.h"

// Reading device-independent bitmaps, the part that BMP files, the bitmaps of
// icon entries and the bitmaps in metafiles share: the header in each of its
// sizes (12-byte core, 16 and 64-byte OS/2, 40, 52, 56, 108 and 124 bytes),
// the colour masks, the palette, and the pixels, uncompressed (1, 4, 8, 16,
// 24 or 32 bits), as bit fields (16 or 32 bits with explicit masks) or run-
// length encoded (RLE8, RLE4). Input is untrusted: sizes are checked against
// the picture limits before anything is multiplied or allocated, and every
// run is checked against the bitmap's bounds.
namespace imaging {

enum class DibCompression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kAlphaBitFields = 6,
};

struct DibLayout {
  std::uint32_t headerSize = 0;
  int width = 0;
  int rows = 0;
  bool topDown = false;
  std::uint16_t bpp = 0;
  DibCompression compression = DibCompression::kRgb;
  // Red, green, blue and alpha masks of 16 and 32-bit pixels; an alpha mask
  // of 0 means the pixels carry no alpha.
  std::array<std::uint32_t, 4> masks{};
  std::vector<gfx::Colour> palette;
};

// How 32-bit pixels without bit fields are read: their fourth byte is
// alpha, or padding.
enum class Rgb32 { kAlpha, kPadding };

// Reads the header, the masks that follow a 40-byte header and the palette;
// in starts at the header and is left after the palette. The sizes are
// within the picture limits when this succeeds. For kUnsupported, detail
// names the variant ("JPEG compression").
DecodeError ReadDibLayout(ByteReader& in, Rgb32 rgb32, DibLayout& layout, std::string& detail);

// The bytes of one row of width pixels of bpp bits, padded to four bytes.
std::size_t DibRowBytes(std::int64_t width, int bpp);

// The bytes the pixels of an uncompressed or bit-field bitmap take.
std::size_t DibPixelBytes(const DibLayout& layout);

// Decodes the pixels into image, which this creates at the layout's size,
// with an alpha channel when the layout's alpha mask is not 0. anyAlpha
// tells whether any pixel had alpha other than 0, so that a caller can tell
// a real alpha channel from padding written as zeros. Uncompressed data must
// hold DibPixelBytes; run-length data ends at its end-of-bitmap code (pixels
// it skips with end-of-line or delta take palette entry 0) or fills its
// last row.
DecodeError DecodeDibPixels(std::span<const std::uint8_t> bits, const DibLayout& layout, Image& image,
                            bool& anyAlpha);

}  // namespace imaging
