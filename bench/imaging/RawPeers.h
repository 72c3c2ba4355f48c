#pragma once

#include <cstdint>
#include <vector>

// libjpeg and libpng called directly, at the settings our codecs use (JPEG:
// the library's defaults at the quality given, 4:2:0 chroma below 90; PNG:
// 8-bit RGB, default filters and zlib level), on rows of 8-bit RGB: the
// like-for-like peer of our codecs. Decoding gives the RGB rows back.
namespace rawpeers {

struct Rgb {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * 3 bytes per row, no padding
};

std::vector<std::uint8_t> EncodeJpeg(const Rgb& picture, int quality);
Rgb DecodeJpeg(const std::vector<std::uint8_t>& file);
std::vector<std::uint8_t> EncodePng(const Rgb& picture);
Rgb DecodePng(const std::vector<std::uint8_t>& file);

}  // namespace rawpeers
