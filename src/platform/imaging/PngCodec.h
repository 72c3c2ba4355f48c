#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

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

// Row y of a picture of 32-bit device pixels (see gfx::Bitmap), asked for
// from the top down; the row stays valid until the next is asked for.
using PixelRows = std::function<const std::uint32_t*(int y)>;

// Truecolour PNG without alpha of the colours of a width x height picture
// of device pixels (their alpha is not written), encoded a row at a time as
// rows gives them, so the picture need never be whole. Empty on failure or
// for an empty picture.
std::vector<std::uint8_t> EncodePng(int width, int height, const PixelRows& rows, PngCompression compression);

}  // namespace imaging
