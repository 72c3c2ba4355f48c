#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/Image.h"

// BMP and TGA through stb_image. 32-bit BMPs with an alpha mask and TGAs with
// an alpha channel get an alpha channel.
namespace imaging {

bool LooksLikeBmp(std::span<const std::uint8_t> data);
Image DecodeBmp(std::span<const std::uint8_t> data);

// TGA files carry no signature; this accepts what stb_image's TGA probe
// accepts, which is a plausible header.
bool LooksLikeTga(std::span<const std::uint8_t> data);
Image DecodeTga(std::span<const std::uint8_t> data);

}  // namespace imaging
