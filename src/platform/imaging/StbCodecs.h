#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/Decoded.h"
#include "platform/imaging/Image.h"

// BMP and TGA through stb_image. 32-bit BMPs with an alpha mask and TGAs with
// an alpha channel get an alpha channel.
namespace imaging {

// The "BM" signature.
bool LooksLikeBmp(std::span<const std::uint8_t> data);
Decoded DecodeBmp(std::span<const std::uint8_t> data);

// TGA files carry no signature: a header with a known colour-map type, image
// type and pixel depth is plausible, and only a full decode tells.
bool LooksLikeTga(std::span<const std::uint8_t> data);
Decoded DecodeTga(std::span<const std::uint8_t> data);

}  // namespace imaging
