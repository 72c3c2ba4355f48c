/*
 * Decodes a BMP by reading the pixel offset from the file header, letting DibReader parse the
 * layout and pixels, and then settling the alpha channel. The reader must stand just past the
 * offset field when the layout is read, since that is where the next header begins.
 */
#include "platform/imaging/BmpCodec.h"

#include <algorithm>
#include <string>

#include "platform/imaging/ByteReader.h"
#include "platform/imaging/DibReader.h"

namespace imaging {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

}  // namespace

bool LooksLikeBmp(std::span<const std::uint8_t> data) {
  return data.size() >= 2 && data[0] == 'B' && data[1] == 'M';
}

Decoded DecodeBmp(std::span<const std::uint8_t> data) {
  if (!LooksLikeBmp(data)) return Decoded::Fail(DecodeError::kWrongFormat);
  ByteReader in(data);
  in.Seek(10);
  const std::uint32_t pixelOffset = in.U32();
  if (!in.Ok()) return Decoded::Fail(DecodeError::kTruncated);
  DibLayout layout;
  std::string detail;
  if (const DecodeError error = ReadDibLayout(in, Rgb32::kAlpha, layout, detail);
      error != DecodeError::kNone) {
    return Decoded::Fail(error, detail);
  }
  // A few writers leave the offset 0; the pixels then follow the palette.
  const std::size_t start = pixelOffset == 0 ? in.Position() : pixelOffset;
  // Pixels may not overlap the headers: with a 40-byte header, an offset below 54 counts as
  // damaged, one past the data's end as truncated.
  if (start < kFileHeaderSize + layout.headerSize || start > data.size()) {
    return Decoded::Fail(start > data.size() ? DecodeError::kTruncated : DecodeError::kDamaged);
  }
  Image image;
  bool anyAlpha = false;
  if (const DecodeError error = DecodeDibPixels(data.subspan(start), layout, image, anyAlpha);
      error != DecodeError::kNone) {
    return Decoded::Fail(error);
  }
  if (image.AlphaIsValid() && !anyAlpha) {
    // Fills all rows as one run, which relies on the alpha rows lying back to back.
    std::fill_n(image.AlphaRow(0), static_cast<std::size_t>(image.Width()) * image.Height(), 255);
  }
  return image;
}

}  // namespace imaging
