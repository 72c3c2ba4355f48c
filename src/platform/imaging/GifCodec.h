#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/Decoded.h"
#include "platform/imaging/Image.h"

// GIF through giflib. The first frame is read onto a canvas of the logical
// screen's size; the frame's transparent index, and any part of the canvas
// the frame does not cover, become alpha 0.
namespace imaging {

bool LooksLikeGif(std::span<const std::uint8_t> data);
Decoded DecodeGif(std::span<const std::uint8_t> data);

}  // namespace imaging
