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

// Reads a device-independent bitmap: a BITMAPINFOHEADER (or a larger
// header), its palette and uncompressed rows of 1, 4, 8, 24 or 32 bits per
// pixel, bottom-up or (negative height) top-down. 32-bit pixels carry no
// alpha. Invalid for anything else or for data cut short.
Decoded DecodeDib(std::span<const std::uint8_t> data);

// Reads the bitmap of an icon entry: a BITMAPINFOHEADER whose height counts
// the colour bitmap and the 1-bit AND mask, the palette, both bitmaps.
// Uncompressed 1, 4, 8, 24 and 32 bits per pixel are read. The result has an
// alpha channel: the entry's own for 32-bit entries that carry one, else
// opaque wherever the AND mask is clear.
Decoded DecodeIconDib(std::span<const std::uint8_t> data);

}  // namespace imaging
