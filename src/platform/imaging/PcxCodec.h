#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/Decoded.h"
#include "platform/imaging/Image.h"

// PCX: run-length encoded or plain, 8-bit palette (palette at the end of the
// file, grey when it is missing), 24-bit RGB and 32-bit RGBA as three or four
// 8-bit planes, and 2 to 16 colours from the header's palette as 1, 2 or
// 4-bit planes (1-bit single-plane files are black and white). Files whose
// pixel data run short are refused.
namespace imaging {

// The manufacturer byte, a known version and encoding.
bool LooksLikePcx(std::span<const std::uint8_t> data);
Decoded DecodePcx(std::span<const std::uint8_t> data);

}  // namespace imaging
