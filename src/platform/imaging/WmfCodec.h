#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/Decoded.h"
#include "platform/imaging/Image.h"

// Windows metafiles, with or without the placeable header, played record by
// record (see WmfPlayer) onto a white picture. With a placeable header the
// picture has the size of its bounding box at 96 dots per inch, rounded to
// whole pixels; without one,
// one logical unit of the first window extent is one pixel. Either way the
// longer side is held to kMaxWmfSide pixels, keeping the proportions.
namespace imaging {

inline constexpr int kMaxWmfSide = 2048;

// The placeable header's key, or a metafile header of a known version.
bool LooksLikeWmf(std::span<const std::uint8_t> data);
Decoded DecodeWmf(std::span<const std::uint8_t> data);

}  // namespace imaging
