/*
 * Writes images as packed bitmaps and BMP files, and reads packed bitmaps and icon bitmaps back.
 * EncodeBmp puts a file header before the output of EncodeDib. Both decoders let ReadDibLayout
 * consume the header and palette, then pass the bytes that follow to DecodeDibPixels. The icon
 * path also halves the declared height, and falls back on the AND mask when the pixels bring no
 * usable alpha.
 */
#include "platform/imaging/DibCodec.h"

#include <algorithm>
#include <string>

#include "platform/imaging/ByteReader.h"
#include "platform/imaging/DibReader.h"

namespace imaging {
namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;

// Writes the low byte first by shifting, so the output is little-endian whatever the host's byte
// order.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeDib(const Image& image) {
  std::vector<std::uint8_t> out;
  if (!image.IsValid()) return out;
  const bool alpha = image.AlphaIsValid();
  const int bpp = alpha ? 32 : 24;
  // Three pixels at 24 bits take 9 bytes, and DibRowBytes rounds that up to 12.
  const std::size_t rowBytes = DibRowBytes(image.Width(), bpp);
  const std::size_t imageBytes = rowBytes * static_cast<std::size_t>(image.Height());
  out.reserve(kInfoHeaderSize + imageBytes);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(image.Width()));
  Put32(out, static_cast<std::uint32_t>(image.Height()));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bpp));
  Put32(out, 0);  // BI_RGB
  Put32(out, static_cast<std::uint32_t>(imageBytes));
  Put32(out, 3780);  // 96 dots per inch, in pixels per metre
  Put32(out, 3780);
  Put32(out, 0);
  Put32(out, 0);
  // The height was written as a positive number, which means the bottom row comes first.
  for (int y = image.Height() - 1; y >= 0; --y) {
    const std::uint8_t* rgb = image.Row(y);
    const std::size_t start = out.size();
    for (int x = 0; x < image.Width(); ++x) {
      out.push_back(rgb[x * 3 + 2]);
      out.push_back(rgb[x * 3 + 1]);
      out.push_back(rgb[x * 3]);
      if (alpha) out.push_back(image.AlphaRow(y)[x]);
    }
    // Fills the row up to its four-byte boundary with zeros; 32-bit rows already end on one.
    out.resize(start + rowBytes, 0);
  }
  return out;
}

std::vector<std::uint8_t> EncodeBmp(const Image& image) {
  std::vector<std::uint8_t> dib = EncodeDib(image);
  if (dib.empty()) return dib;
  std::vector<std::uint8_t> out;
  out.reserve(14 + dib.size());
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(14 + dib.size()));
  Put32(out, 0);
  // The pixels start at byte 54, straight after both headers, since neither depth written has a
  // palette.
  Put32(out, 14 + kInfoHeaderSize);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

Decoded DecodeDib(std::span<const std::uint8_t> data) {
  ByteReader in(data);
  DibLayout layout;
  std::string detail;
  if (const DecodeError error = ReadDibLayout(in, Rgb32::kPadding, layout, detail);
      error != DecodeError::kNone) {
    return Decoded::Fail(error, detail);
  }
  Image image;
  bool anyAlpha = false;
  // The reader now stands just after the palette, which is where the pixels begin.
  if (const DecodeError error = DecodeDibPixels(data.subspan(in.Position()), layout, image, anyAlpha);
      error != DecodeError::kNone) {
    return Decoded::Fail(error);
  }
  return image;
}

Decoded DecodeIconDib(std::span<const std::uint8_t> data) {
  ByteReader in(data);
  DibLayout layout;
  std::string detail;
  if (const DecodeError error = ReadDibLayout(in, Rgb32::kAlpha, layout, detail);
      error != DecodeError::kNone) {
    return Decoded::Fail(error, detail);
  }
  // An odd height cannot be split evenly between the colour bitmap and the mask.
  if (layout.topDown || layout.rows % 2 != 0) return Decoded::Fail(DecodeError::kDamaged);
  if (layout.compression == DibCompression::kRle8 || layout.compression == DibCompression::kRle4) {
    return Decoded::Fail(DecodeError::kUnsupported, "compressed icon");
  }
  // A 32 x 32 icon declares 64 rows. The halving has to come before DibPixelBytes and
  // DecodeDibPixels, which both work from rows.
  layout.rows /= 2;
  const std::size_t maskRowBytes = DibRowBytes(layout.width, 1);
  const auto rows = static_cast<std::size_t>(layout.rows);
  const auto colourBits = in.Bytes(DibPixelBytes(layout));
  // Some writers leave out the AND mask of 32-bit entries; their alpha is
  // all there is.
  const auto maskBits =
      in.Bytes(layout.bpp == 32 ? std::min(maskRowBytes * rows, in.Remaining()) : maskRowBytes * rows);
  if (!in.Ok()) return Decoded::Fail(DecodeError::kTruncated);
  Image image;
  bool anyAlpha = false;
  if (const DecodeError error = DecodeDibPixels(colourBits, layout, image, anyAlpha);
      error != DecodeError::kNone) {
    return Decoded::Fail(error);
  }
  if (!anyAlpha) {
    image.AlphaCreate();
    // A mask cut short, possible only for 32-bit entries, is ignored as a whole and the icon
    // becomes opaque.
    const bool haveMask = maskBits.size() == maskRowBytes * rows;
    for (std::size_t row = 0; row < rows; ++row) {
      // Mask rows run bottom-up like the colour rows, so the first one belongs to the last image
      // row.
      std::uint8_t* alpha = image.AlphaRow(layout.rows - 1 - static_cast<int>(row));
      const std::uint8_t* mask = haveMask ? maskBits.data() + row * maskRowBytes : nullptr;
      for (std::size_t x = 0; x < static_cast<std::size_t>(layout.width); ++x) {
        // The highest bit is the leftmost pixel: x = 10 is read from byte 1, shifted right by 5.
        const bool masked = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
        alpha[x] = masked ? 0 : 255;
      }
    }
  }
  return image;
}

}  // namespace imaging
