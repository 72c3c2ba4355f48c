#pragma once

#include <cstdint>
#include <span>

#include "platform/imaging/Decoded.h"
#include "platform/imaging/Image.h"

// Icon and cursor files: a directory of entries, each a bitmap with its AND
// mask or an embedded PNG. One entry is read, at its own size.
namespace imaging {

bool LooksLikeIco(std::span<const std::uint8_t> data);

// Reads the entry whose size is closest to width x height (the smallest sum
// of the differences of the two sides; more bits per pixel break a tie).
// With a requested size of 0 x 0 the largest entry is read. Scaling to the
// requested size is left to the caller, who draws it stretched anyway.
Decoded DecodeIco(std::span<const std::uint8_t> data, int width = 0, int height = 0);

}  // namespace imaging
