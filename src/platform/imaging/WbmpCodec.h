#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/Image.h"

// Wireless bitmaps, type 0: a black-and-white picture (1 = white) with its
// size in multi-byte integers and rows padded to whole bytes.
namespace imaging {

Image DecodeWbmp(std::span<const std::uint8_t> data);

}  // namespace imaging
