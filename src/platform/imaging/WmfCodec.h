#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/Image.h"

// Windows metafiles, with or without the placeable header, played record by
// record onto a white picture.
namespace imaging {

bool LooksLikeWmf(std::span<const std::uint8_t> data);
Image DecodeWmf(std::span<const std::uint8_t> data);

}  // namespace imaging
