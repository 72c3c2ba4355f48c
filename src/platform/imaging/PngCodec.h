#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/imaging/Decoded.h"
#include "platform/imaging/Image.h"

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
std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace imaging
