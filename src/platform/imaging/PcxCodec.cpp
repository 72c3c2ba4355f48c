/*
 * Turns the bytes of a PCX file into an Image. DecodePcx checks the signature and size, lets
 * ReadHeader validate the fields and work out the dimensions, then chooses a palette and cuts the
 * body down to pixel data. One Unpacker feeds it scanlines, each holding its planes one after
 * another, and the pixel loop either copies colour bytes or gathers index bits from them. That
 * loop does no bounds checks on the line buffer: it relies on the bytesPerLine test in ReadHeader.
 */
#include "platform/imaging/PcxCodec.h"

#include <vector>

#include "platform/imaging/ByteReader.h"

namespace imaging {
namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kPaletteTrailer = 769;  // 0x0C and 256 RGB triples

struct Header {
  std::uint8_t version;
  std::uint8_t encoding;
  int bitsPerPixel;
  int width;
  int height;
  std::span<const std::uint8_t> egaPalette;
  int planes;
  std::size_t bytesPerLine;
};

bool ReadHeader(std::span<const std::uint8_t> data, Header& h) {
  ByteReader in(data);
  const std::uint8_t manufacturer = in.U8();
  h.version = in.U8();
  h.encoding = in.U8();
  h.bitsPerPixel = in.U8();
  const int xMin = in.U16(), yMin = in.U16(), xMax = in.U16(), yMax = in.U16();
  in.Skip(4);
  h.egaPalette = in.Bytes(48);
  in.Skip(1);
  h.planes = in.U8();
  h.bytesPerLine = in.U16();
  if (!in.Ok() || data.size() < kHeaderSize || manufacturer != 0x0A || h.version > 5 || h.encoding > 1 ||
      xMax < xMin || yMax < yMin) {
    return false;
  }
  h.width = xMax - xMin + 1;
  h.height = yMax - yMin + 1;
  const int bits = h.bitsPerPixel * h.planes;
  const bool truecolour = h.bitsPerPixel == 8 && (h.planes == 1 || h.planes == 3 || h.planes == 4);
  const bool indexed = (h.bitsPerPixel == 1 || h.bitsPerPixel == 2 || h.bitsPerPixel == 4) && bits <= 4;
  // Each plane's line must hold the full width, rounded up to whole bytes: 10 pixels of 1 bit need
  // (10 + 7) / 8 = 2. The pixel loop indexes the planes on the strength of this.
  return (truecolour || indexed) &&
         h.bytesPerLine >=
             (static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.bitsPerPixel) + 7) / 8;
}

// Expands the run-length stream one scanline at a time; a run may carry over
// into the next line.
class Unpacker {
 public:
  Unpacker(std::span<const std::uint8_t> data, bool rle) : data_(data), rle_(rle) {}

  bool Fill(std::vector<std::uint8_t>& line) {
    for (std::uint8_t& out : line) {
      if (runLeft_ == 0) {
        if (pos_ >= data_.size()) return false;
        const std::uint8_t b = data_[pos_++];
        // A byte with its top two bits set is a count: 0xC5 0x07 gives five 7s. In encoded data a
        // literal of 0xC0 or more therefore has to be written as a run of one, 0xC1 and the value.
        if (rle_ && b >= 0xC0) {
          if (pos_ >= data_.size()) return false;
          runLeft_ = b & 0x3F;
          runValue_ = data_[pos_++];
          // A zero count would make the unsigned decrement below wrap round to a huge run.
          if (runLeft_ == 0) return false;
        } else {
          runLeft_ = 1;
          runValue_ = b;
        }
      }
      out = runValue_;
      --runLeft_;
    }
    return true;
  }

 private:
  std::span<const std::uint8_t> data_;
  bool rle_;
  std::size_t pos_ = 0;
  unsigned runLeft_ = 0;
  std::uint8_t runValue_ = 0;
};

}  // namespace

bool LooksLikePcx(std::span<const std::uint8_t> data) {
  return data.size() >= 4 && data[0] == 0x0A && data[1] <= 5 && data[2] <= 1;
}

Decoded DecodePcx(std::span<const std::uint8_t> data) {
  if (!LooksLikePcx(data)) return Decoded::Fail(DecodeError::kWrongFormat);
  Image image;
  Header h{};
  // Tested ahead of ReadHeader, which also refuses short data but whose refusal is reported as
  // damage.
  if (data.size() < kHeaderSize) return Decoded::Fail(DecodeError::kTruncated);
  if (!ReadHeader(data, h)) return Decoded::Fail(DecodeError::kDamaged);
  if (!Image::SizeIsSane(h.width, h.height)) return Decoded::Fail(DecodeError::kTooLarge);

  std::vector<gfx::Colour> palette;
  std::span<const std::uint8_t> body = data.subspan(kHeaderSize);
  if (h.bitsPerPixel == 8 && h.planes == 1) {
    const bool trailer =
        data.size() >= kHeaderSize + kPaletteTrailer && data[data.size() - kPaletteTrailer] == 0x0C;
    for (int i = 0; i < 256; ++i) {
      const auto u = static_cast<std::uint8_t>(i);
      const std::uint8_t* p = trailer ? data.data() + data.size() - kPaletteTrailer + 1 + i * 3 : nullptr;
      palette.push_back(p ? gfx::MakeColour(p[0], p[1], p[2]) : gfx::MakeColour(u, u, u));
    }
    // The size test behind trailer keeps this subtraction from wrapping. Left in, the palette
    // would count as pixel data in the length check below.
    if (trailer) body = body.first(body.size() - kPaletteTrailer);
  } else if (h.planes * h.bitsPerPixel == 1) {
    palette = {gfx::MakeColour(0, 0, 0), gfx::MakeColour(255, 255, 255)};
  } else if (h.bitsPerPixel < 8) {
    for (int i = 0; i < 16; ++i) {
      const std::uint8_t* p = h.egaPalette.data() + i * 3;
      palette.push_back(gfx::MakeColour(p[0], p[1], p[2]));
    }
  }

  // A run of at most 63 bytes costs two bytes of input: a file far too short
  // for its claimed size is refused before the picture is allocated.
  const std::size_t needed =
      h.bytesPerLine * static_cast<std::size_t>(h.planes) * static_cast<std::size_t>(h.height);
  // Integer halving drops an odd last byte, which the extra 63 covers: 101 bytes allow 50 * 63 +
  // 63 = 3213.
  if ((h.encoding == 1 ? body.size() / 2 * 63 + 63 : body.size()) < needed) {
    return Decoded::Fail(DecodeError::kTruncated);
  }
  if (!image.Create(h.width, h.height)) return Decoded::Fail(DecodeError::kTooLarge);
  if (h.planes == 4 && h.bitsPerPixel == 8) image.AlphaCreate();
  Unpacker unpacker(body, h.encoding == 1);
  std::vector<std::uint8_t> line(h.bytesPerLine * static_cast<std::size_t>(h.planes));
  const int depth = h.bitsPerPixel;
  for (int y = 0; y < h.height; ++y) {
    if (!unpacker.Fill(line)) return Decoded::Fail(DecodeError::kTruncated);
    std::uint8_t* rgb = image.Row(y);
    for (int x = 0; x < h.width; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      if (depth == 8 && h.planes >= 3) {
        for (std::size_t c = 0; c < 3; ++c) rgb[ux * 3 + c] = line[c * h.bytesPerLine + ux];
        if (h.planes == 4) image.AlphaRow(y)[x] = line[3 * h.bytesPerLine + ux];
        continue;
      }
      unsigned index = 0;
      for (int p = 0; p < h.planes; ++p) {
        const std::uint8_t* plane = line.data() + static_cast<std::size_t>(p) * h.bytesPerLine;
        const std::size_t bit = ux * static_cast<std::size_t>(depth);
        // Leftmost pixels sit in the highest bits: at depth 2, pixel 1 starts at bit 2 and is
        // shifted down by 8 - 2 - 2 = 4.
        const unsigned value = (plane[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
        // Plane 0 supplies the lowest bits: four 1-bit planes reading 1, 0, 1, 0 give index 5.
        index |= value << (p * depth);
      }
      image.SetPixel(x, y, index < palette.size() ? palette[index] : 0);
    }
  }
  return image;
}

}  // namespace imaging
