#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/Decoded.h"
#include "platform/imaging/Image.h"

// Wireless bitmaps, type 0: a black-and-white picture (1 = white) with its
// size in multi-byte integers and rows padded to whole bytes.
namespace imaging {

// Type 0 and a zero fixed header: the format has no other signature.
bool LooksLikeWbmp(std::span<const std::uint8_t> data);
Decoded DecodeWbmp(std::span<const std::uint8_t> data);

}  // namespace imaging
