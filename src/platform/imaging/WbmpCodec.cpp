/*
 * Decodes black-and-white wireless bitmaps into 24-bit Images. DecodeWbmp checks the two leading
 * zero bytes, and ReadHeader then reads the size and confirms that enough row data follows, so the
 * pixel loop can walk the rows from dataOffset without further length checks.
 */
#include "platform/imaging/WbmpCodec.h"

#include "platform/imaging/ByteReader.h"

namespace imaging {
namespace {

struct Header {
  std::int64_t width;
  std::int64_t height;
  std::size_t dataOffset;
};

// A multi-byte integer: seven bits a byte, high bit set on all but the last.
// Anything wider than 28 bits is refused.
bool ReadMultiByte(ByteReader& in, std::int64_t& value) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint8_t b = in.U8();
    if (!in.Ok()) return false;
    // The bytes 0x81 0x00 give 1, then (1 << 7) | 0 = 128.
    value = (value << 7) | (b & 0x7F);
    if (!(b & 0x80)) return true;
  }
  return false;
}

DecodeError ReadHeader(std::span<const std::uint8_t> data, Header& h) {
  ByteReader in(data);
  in.Skip(2);
  if (!ReadMultiByte(in, h.width) || !ReadMultiByte(in, h.height)) {
    // A reader still in order means the fourth byte announced a fifth, so the number is too wide;
    // otherwise the data ran out.
    return in.Ok() ? DecodeError::kDamaged : DecodeError::kTruncated;
  }
  if (!Image::SizeIsSane(h.width, h.height)) return DecodeError::kTooLarge;
  h.dataOffset = in.Position();
  // Rows start on byte boundaries: 9 pixels take (9 + 7) / 8 = 2 bytes.
  const auto rowBytes = static_cast<std::size_t>((h.width + 7) / 8);
  return in.Remaining() >= rowBytes * static_cast<std::size_t>(h.height) ? DecodeError::kNone
                                                                         : DecodeError::kTruncated;
}

}  // namespace

bool LooksLikeWbmp(std::span<const std::uint8_t> data) {
  return data.size() >= 2 && data[0] == 0 && data[1] == 0;
}

Decoded DecodeWbmp(std::span<const std::uint8_t> data) {
  if (!LooksLikeWbmp(data)) return Decoded::Fail(DecodeError::kWrongFormat);
  Image image;
  Header h{};
  const DecodeError error = ReadHeader(data, h);
  if (error != DecodeError::kNone) return Decoded::Fail(error);
  if (!image.Create(static_cast<int>(h.width), static_cast<int>(h.height))) {
    return Decoded::Fail(DecodeError::kTooLarge);
  }
  const auto rowBytes = static_cast<std::size_t>((h.width + 7) / 8);
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* bits = data.data() + h.dataOffset + rowBytes * static_cast<std::size_t>(y);
    std::uint8_t* rgb = image.Row(y);
    for (std::size_t x = 0; x < static_cast<std::size_t>(image.Width()); ++x) {
      // The highest bit is the leftmost pixel: x = 10 reads byte 1, shifted by 5.
      const std::uint8_t v = ((bits[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0;
      rgb[x * 3] = rgb[x * 3 + 1] = rgb[x * 3 + 2] = v;
    }
  }
  return image;
}

}  // namespace imaging
