#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/Image.h"

// BMP and TGA through stb_image. 32-bit BMPs with an alpha mask and TGAs with
// an alpha channel get an alpha channel.
namespace imaging {

Image DecodeBmp(std::span<const std::uint8_t> data);

// TGA files carry no signature: any plausible header is tried.
Image DecodeTga(std::span<const std::uint8_t> data);

}  // namespace imaging
