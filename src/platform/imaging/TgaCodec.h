#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/Decoded.h"

// TGA through stb_image: colour-mapped, true-colour and grey pictures, plain
// or run-length encoded, in any of the four origins (stb_image turns rows
// top-down when the descriptor says so; pictures stored right to left are
// mirrored here). TGAs with an alpha channel get an alpha channel.
namespace imaging {

// TGA files carry no signature: a header with a known colour-map type, image
// type and pixel depth is plausible, and only a full decode tells.
bool LooksLikeTga(std::span<const std::uint8_t> data);
Decoded DecodeTga(std::span<const std::uint8_t> data);

}  // namespace imaging
