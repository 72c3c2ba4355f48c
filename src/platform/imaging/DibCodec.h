#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/imaging/Decoded.h"
#include "platform/imaging/Image.h"

// Device-independent bitmaps: the in-memory form the clipboard carries (a
// 40-byte BITMAPINFOHEADER followed by bottom-up rows padded to four bytes),
// the BMP file that wraps it, and the bitmaps stored inside icon files.
namespace imaging {

// 24 bits per pixel, or 32 (alpha in the fourth byte) when the image has an
// alpha channel. Empty for an invalid image.
std::vector<std::uint8_t> EncodeDib(const Image& image);
// A BMP file: the 14-byte file header followed by EncodeDib.
std::vector<std::uint8_t> EncodeBmp(const Image& image);

// Reads a packed device-independent bitmap (see DibReader for the headers,
// depths and compressions read): the header, its masks and palette, then the
// pixels. 32-bit pixels without bit fields carry no alpha.
Decoded DecodeDib(std::span<const std::uint8_t> data);

// Reads the bitmap of an icon entry: a header whose height counts the colour
// bitmap and the 1-bit AND mask, the palette, both bitmaps. Run-length
// entries are refused. The result has an alpha channel: the entry's own for
// entries whose alpha is not all zero, else opaque wherever the AND mask is
// clear.
Decoded DecodeIconDib(std::span<const std::uint8_t> data);

}  // namespace imaging
