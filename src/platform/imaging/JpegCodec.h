#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/imaging/Decoded.h"
#include "platform/imaging/Image.h"

// JPEG through libjpeg. Greyscale, colour and CMYK files are read as 24-bit
// pictures. A file that is cut short, has more than a bounded number of
// progressive scans or claims a size beyond the picture limits is refused.
namespace imaging {

// True when the data starts like a JPEG file (the start-of-image marker).
bool LooksLikeJpeg(std::span<const std::uint8_t> data);
Decoded DecodeJpeg(std::span<const std::uint8_t> data);
// Baseline JPEG at the image's quality, with colour at full resolution from
// quality 90 on and halved both ways below; alpha is dropped. Empty on failure.
std::vector<std::uint8_t> EncodeJpeg(const Image& image);

}  // namespace imaging
