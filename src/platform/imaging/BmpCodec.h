#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/Decoded.h"

// BMP files: the 14-byte file header, then a device-independent bitmap in any
// of the forms DibReader reads, its pixels where the file header says. 32-bit
// pixels and bit fields with an alpha mask give an alpha channel, opaque when
// every pixel's alpha is 0 (as writers that mean no alpha leave it).
namespace imaging {

// The "BM" signature.
bool LooksLikeBmp(std::span<const std::uint8_t> data);
Decoded DecodeBmp(std::span<const std::uint8_t> data);

}  // namespace imaging
