#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/imaging/Image.h"

// Small picture files written byte by byte (or with our own encoders), and
// the pictures they hold, for the decoder and encoder tests.
namespace imaging::fixtures {

using Bytes = std::vector<std::uint8_t>;

// Builds an image from rows of colours; alpha, when given, per pixel too.
Image MakeImage(const std::vector<std::vector<gfx::Colour>>& rows,
                const std::vector<std::vector<std::uint8_t>>& alpha = {});

// A 5 x 3 picture of distinct colours (odd width, so BMP rows are padded).
Image Reference();

// Little-endian appenders.
void Put8(Bytes& out, unsigned v);
void Put16(Bytes& out, unsigned v);
void Put32(Bytes& out, std::uint32_t v);
void Put16Be(Bytes& out, unsigned v);
void Put32Be(Bytes& out, std::uint32_t v);

// A PNG chunk with its length and checksum.
void PutPngChunk(Bytes& out, const char type[4], const Bytes& data);

// One metafile record: its size, function number, 16-bit parameters and
// any further bytes (of even length).
void PutWmfRecord(Bytes& out, unsigned function, const std::vector<unsigned>& words, const Bytes& tail = {});

// A metafile without placeable header: the standard header, then records.
Bytes WmfHeader();

// Pixels of a whole image as a list of colours (top row first) and a list of
// alpha values, for readable failure messages.
std::vector<gfx::Colour> PixelsOf(const Image& image);
std::vector<int> AlphaOf(const Image& image);

// True when every channel of every pixel differs by at most tolerance.
bool NearlyEqual(const Image& a, const Image& b, int tolerance);

}  // namespace imaging::fixtures
