/*
 * Builds small images from literal colour rows, appends numbers and framed blocks to byte vectors,
 * and flattens images into lists that tests can compare. The 16- and 32-bit appenders all end in
 * Put8, which keeps the low byte. They add at the end of the vector, so a file is laid out in the
 * order of the calls.
 */
#include "Fixtures.h"

#include <zlib.h>

#include <cstdlib>

namespace imaging::fixtures {

// rows needs at least one row, since rows[0] sets the width, and later rows must be as long as the
// first.
Image MakeImage(const std::vector<std::vector<gfx::Colour>>& rows,
                const std::vector<std::vector<std::uint8_t>>& alpha) {
  Image image;
  image.Create(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      image.SetPixel(x, y, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
      if (!alpha.empty())
        image.SetAlpha(x, y, alpha[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    }
  }
  return image;
}

Image Reference() {
  using gfx::MakeColour;
  return MakeImage({
      {MakeColour(255, 0, 0), MakeColour(0, 255, 0), MakeColour(0, 0, 255), MakeColour(255, 255, 0),
       MakeColour(0, 255, 255)},
      {MakeColour(255, 0, 255), MakeColour(10, 20, 30), MakeColour(200, 100, 50), MakeColour(0, 0, 0),
       MakeColour(255, 255, 255)},
      {MakeColour(1, 2, 3), MakeColour(128, 128, 128), MakeColour(64, 32, 16), MakeColour(250, 5, 120),
       MakeColour(7, 77, 177)},
  });
}

void Put8(Bytes& out, unsigned v) { out.push_back(static_cast<std::uint8_t>(v)); }
void Put16(Bytes& out, unsigned v) {
  Put8(out, v & 0xFF);
  Put8(out, (v >> 8) & 0xFF);
}
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Put16Be(Bytes& out, unsigned v) {
  Put8(out, (v >> 8) & 0xFF);
  Put8(out, v & 0xFF);
}
void Put32Be(Bytes& out, std::uint32_t v) {
  Put16Be(out, v >> 16);
  Put16Be(out, v & 0xFFFF);
}

void PutPngChunk(Bytes& out, const char type[4], const Bytes& data) {
  Put32Be(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so both are gathered first. The
  // length counts the data alone: an empty chunk stores 0.
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  Put32Be(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

void PutWmfRecord(Bytes& out, unsigned function, const std::vector<unsigned>& words, const Bytes& tail) {
  // The size counts 16-bit words: two for itself, one for the function number, then parameters and
  // tail. Two parameters and no tail give 5.
  Put32(out, static_cast<std::uint32_t>(3 + words.size() + tail.size() / 2));
  Put16(out, function);
  for (unsigned w : words) Put16(out, w & 0xFFFF);
  out.insert(out.end(), tail.begin(), tail.end());
}

Bytes WmfHeader() {
  Bytes b;
  // The 9 is this header's own length in words: 18 bytes are written in all.
  for (unsigned v : {1u, 9u, 0x0300u}) Put16(b, v);
  Put32(b, 0);
  Put16(b, 0);
  Put32(b, 0);
  Put16(b, 0);
  return b;
}

std::vector<gfx::Colour> PixelsOf(const Image& image) {
  std::vector<gfx::Colour> out;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) out.push_back(image.GetPixel(x, y));
  }
  return out;
}

std::vector<int> AlphaOf(const Image& image) {
  std::vector<int> out;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) out.push_back(image.GetAlpha(x, y));
  }
  return out;
}

bool NearlyEqual(const Image& a, const Image& b, int tolerance) {
  // Sizes are compared first, so that no row beyond b's height is read.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (std::size_t i = 0; i < a.Stride(); ++i) {
      if (std::abs(a.Row(y)[i] - b.Row(y)[i]) > tolerance) return false;
    }
  }
  return true;
}

}  // namespace imaging::fixtures
