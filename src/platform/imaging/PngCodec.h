#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/imaging/Decoded.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageFormat.h"

// PNG through libpng. Every colour type and bit depth is read as 24-bit
// pixels; a file with an alpha channel or a tRNS chunk gets an alpha channel.
// A file whose chunks are cut short, fail their checksums or declare a size
// beyond the picture limits is refused.
namespace imaging {

bool LooksLikePng(std::span<const std::uint8_t> data);
Decoded DecodePng(std::span<const std::uint8_t> data);
// Truecolour PNG: with alpha when the image has an alpha channel, otherwise
// with the transparent colour (if the image has one) marked in a tRNS chunk.
// Empty on failure.
std::vector<std::uint8_t> EncodePng(const Image& image, PngCompression compression = PngCompression::kSmall);
// Truecolour PNG without alpha of a device bitmap's colours (its alpha is
// not written), encoded row by row from the 32-bit pixels. Empty on failure
// or for an empty bitmap.
std::vector<std::uint8_t> EncodePng(const gfx::Bitmap& bitmap, PngCompression compression);

}  // namespace imaging
