/*
 * Parses bitmap headers of several generations into one DibLayout and decodes the pixels it
 * describes. ReadDibLayout comes first: it checks the size and compression, then settles the masks
 * and palette. DecodeDibPixels takes that layout, creates the image and hands the data to the
 * uncompressed or the run-length decoder. Both decoders rely on the checks already made on the
 * layout, such as a positive width and a depth that suits the compression.
 */
#include "platform/imaging/DibReader.h"

#include <algorithm>
#include <bit>
#include <string>

namespace imaging {
namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
// The largest header we know (version 5); larger ones are read as far as that.
constexpr std::size_t kMaxHeaderSize = 124;
// OS/2 2.x headers have any size from 16 to 64 bytes.
constexpr std::uint32_t kMinOs2HeaderSize = 16;
constexpr std::uint32_t kMaxOs2HeaderSize = 64;

// Assembled from single bytes, so the pointer needs no alignment and the host's byte order does
// not matter.
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Sizes 40, 52 and 56 lie in the OS/2 range but are Windows headers, so they are left out.
bool IsOs2Header(std::uint32_t size) {
  return size >= kMinOs2HeaderSize && size <= kMaxOs2HeaderSize && size != 40 && size != 52 && size != 56;
}

// Reads headerSize, bpp and topDown, so these must be set in the layout first. It returns kNone
// only for values that DibCompression names, which the cast in ReadDibLayout depends on.
DecodeError CheckCompression(const DibLayout& layout, std::uint32_t compression, std::string& detail) {
  const std::uint16_t bpp = layout.bpp;
  switch (compression) {
    case 0:
      return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32 ? DecodeError::kNone
                                                                                     : DecodeError::kDamaged;
    case 1:
    case 2:
      // Run-length bitmaps are bottom-up by definition.
      if (bpp != (compression == 1 ? 8 : 4) || layout.topDown) return DecodeError::kDamaged;
      return DecodeError::kNone;
    case 3:
    case 6:
      // Compression 3 and 4 of the OS/2 headers are Huffman and RLE24.
      if (IsOs2Header(layout.headerSize)) break;
      return bpp == 16 || bpp == 32 ? DecodeError::kNone : DecodeError::kDamaged;
    case 4:
      if (IsOs2Header(layout.headerSize)) break;
      detail = "JPEG compression";
      return DecodeError::kUnsupported;
    case 5:
      detail = "PNG compression";
      return DecodeError::kUnsupported;
    default:
      break;
  }
  detail = "compression " + std::to_string(compression);
  return DecodeError::kUnsupported;
}

// One channel of a pixel scaled to 0..255 from however many bits its mask
// has (masks need not be contiguous: what is left after the lowest set bit
// is the channel's range).
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint64_t max = 0;

  // A mask of 0xF800 gives a shift of 11 and a max of 31.
  explicit Channel(std::uint32_t m) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  std::uint8_t Of(std::uint32_t pixel) const {
    // A missing channel reads as 0, and the division below is kept away from a zero max.
    if (max == 0) return 0;
    const std::uint64_t value = (pixel & mask) >> shift;
    // Adding half of max rounds to nearest: 16 of 31 becomes (4080 + 15) / 31 = 132. The 64-bit
    // type keeps the product from overflowing when a mask spans up to 32 bits.
    return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
  }
};

DecodeError DecodeUncompressed(std::span<const std::uint8_t> bits, const DibLayout& layout, Image& image,
                               bool& anyAlpha) {
  // This one check covers each row read below, as rows are addressed by rowBytes without further
  // tests.
  if (bits.size() < DibPixelBytes(layout)) return DecodeError::kTruncated;
  const std::size_t rowBytes = DibRowBytes(layout.width, layout.bpp);
  const int bpp = layout.bpp;
  const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]), alpha(layout.masks[3]);
  const bool withAlpha = image.AlphaIsValid();
  for (int row = 0; row < layout.rows; ++row) {
    // Rows are stored bottom-up unless the height was negative.
    const int y = layout.topDown ? row : layout.rows - 1 - row;
    const std::uint8_t* src = bits.data() + static_cast<std::size_t>(row) * rowBytes;
    std::uint8_t* rgb = image.Row(y);
    for (int x = 0; x < layout.width; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      std::uint8_t* out = rgb + ux * 3;
      if (bpp <= 8) {
        const std::size_t bit = ux * static_cast<std::size_t>(bpp);
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, so it is
        // the low half of byte 1 with a shift of 0. Depths of 1, 4 and 8 divide a byte evenly, so
        // an index never straddles two.
        const unsigned index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        // The palette may hold fewer colours than the depth can address; an index past its end
        // gives black.
        const gfx::Colour c = index < layout.palette.size() ? layout.palette[index] : 0;
        out[0] = static_cast<std::uint8_t>(gfx::ColourRed(c));
        out[1] = static_cast<std::uint8_t>(gfx::ColourGreen(c));
        out[2] = static_cast<std::uint8_t>(gfx::ColourBlue(c));
        continue;
      }
      if (bpp == 24) {
        const std::uint8_t* p = src + ux * 3;
        // Pixels are stored as blue, green, red.
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
        continue;
      }
      const std::uint32_t pixel = bpp == 16 ? Le16(src + ux * 2) : Le32(src + ux * 4);
      out[0] = red.Of(pixel);
      out[1] = green.Of(pixel);
      out[2] = blue.Of(pixel);
      if (withAlpha) {
        const std::uint8_t a = alpha.Of(pixel);
        image.AlphaRow(y)[x] = a;
        anyAlpha = anyAlpha || a != 0;
      }
    }
  }
  return DecodeError::kNone;
}

// Run-length data: pairs of a count and a value (a run of count pixels), or
// of 0 and an escape: 0 ends the line, 1 the bitmap, 2 moves right and up by
// the next two bytes, and 3 or more starts that many literal pixels padded to
// an even number of bytes. Pixels beyond the row's end are dropped, and a
// move beyond the last row ends the bitmap.
DecodeError DecodeRunLength(std::span<const std::uint8_t> bits, const DibLayout& layout, Image& image) {
  const bool rle4 = layout.compression == DibCompression::kRle4;
  const gfx::Colour background = layout.palette.empty() ? 0 : layout.palette[0];
  // Painted beforehand because end-of-line, delta and end-of-bitmap codes can leave pixels that no
  // run touches.
  for (int y = 0; y < layout.rows; ++y) {
    for (int x = 0; x < layout.width; ++x) image.SetPixel(x, y, background);
  }
  auto colour = [&](unsigned index) { return index < layout.palette.size() ? layout.palette[index] : 0; };
  ByteReader in(bits);
  int x = 0, row = 0;
  // Each turn consumes at least two bytes, so short data ends the loop with kTruncated. Reaching
  // the last row's end-of-line code also finishes the picture, without an end-of-bitmap code.
  while (row < layout.rows) {
    const std::uint8_t count = in.U8();
    const std::uint8_t value = in.U8();
    if (!in.Ok()) return DecodeError::kTruncated;
    const int y = layout.rows - 1 - row;
    if (count > 0) {
      // x is kept at or below the width throughout, so n cannot be negative; at the row's end it
      // is 0 and the run draws nothing.
      const int n = std::min<int>(count, layout.width - x);
      for (int i = 0; i < n; ++i) {
        // A 4-bit run alternates the two halves of its value, high half first: count 3 with value
        // 0x12 paints 1, 2, 1.
        const unsigned index = rle4 ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value;
        image.SetPixel(x + i, y, colour(index));
      }
      x = std::min(x + count, layout.width);
      continue;
    }
    switch (value) {
      case 0:
        x = 0;
        ++row;
        break;
      case 1:
        return DecodeError::kNone;
      case 2: {
        const std::uint8_t right = in.U8();
        const std::uint8_t up = in.U8();
        if (!in.Ok()) return DecodeError::kTruncated;
        // The column carries over to the new row, unlike end-of-line, which resets it to 0.
        x = std::min(x + right, layout.width);
        row += up;
        break;
      }
      default: {
        // Five 4-bit literals take 3 bytes, and the skip below passes one more so that the next
        // code starts on an even offset.
        const std::size_t bytes = rle4 ? (value + 1u) / 2 : value;
        const auto literal = in.Bytes(bytes);
        in.Skip(bytes % 2);
        if (!in.Ok()) return DecodeError::kTruncated;
        // Only the drawing is clipped to the row; the literal bytes were consumed in full, which
        // keeps the codes in step.
        const int n = std::min<int>(value, layout.width - x);
        for (int i = 0; i < n; ++i) {
          const auto u = static_cast<std::size_t>(i);
          const unsigned index =
              rle4 ? (i % 2 == 0 ? literal[u / 2] >> 4 : literal[u / 2] & 0x0F) : literal[u];
          image.SetPixel(x + i, y, colour(index));
        }
        x = std::min(x + value, layout.width);
        break;
      }
    }
  }
  return DecodeError::kNone;
}

}  // namespace

// Expects a freshly constructed layout: palette entries are appended, and masks are left alone
// where the depth does not use them.
DecodeError ReadDibLayout(ByteReader& in, Rgb32 rgb32, DibLayout& layout, std::string& detail) {
  const std::size_t start = in.Position();
  layout.headerSize = in.U32();
  if (!in.Ok()) return DecodeError::kTruncated;
  // Size 12 is the one accepted value below 16. This floor also keeps the subtraction of 4 below
  // from wrapping.
  if (layout.headerSize != kCoreHeaderSize && layout.headerSize < kMinOs2HeaderSize)
    return DecodeError::kDamaged;
  // The header's fields, with those a short header leaves out read as 0.
  std::uint8_t header[kMaxHeaderSize] = {};
  // The size field has been read already, hence 4 bytes fewer; copying to header + 4 keeps the
  // offsets those of the format.
  const auto stored = in.Bytes(std::min<std::size_t>(layout.headerSize, kMaxHeaderSize) - 4);
  if (!in.Ok()) return DecodeError::kTruncated;
  std::copy(stored.begin(), stored.end(), header + 4);
  // Steps over whatever a header longer than 124 bytes holds beyond the part copied.
  in.Seek(start + layout.headerSize);
  if (!in.Ok()) return DecodeError::kTruncated;

  // Wide enough to negate the lowest 32-bit height without overflow, and to check the size before
  // it is narrowed to int.
  std::int64_t width = 0, height = 0;
  std::uint16_t planes = 0;
  std::uint32_t compression = 0, coloursUsed = 0;
  if (layout.headerSize == kCoreHeaderSize) {
    width = Le16(header + 4);
    height = Le16(header + 6);
    planes = Le16(header + 8);
    layout.bpp = Le16(header + 10);
  } else {
    width = static_cast<std::int32_t>(Le32(header + 4));
    height = static_cast<std::int32_t>(Le32(header + 8));
    planes = Le16(header + 12);
    layout.bpp = Le16(header + 14);
    compression = Le32(header + 16);
    coloursUsed = Le32(header + 32);
  }
  layout.topDown = height < 0;
  const std::int64_t rows = height < 0 ? -height : height;
  // A plane count of 0 is tolerated; only more than one is refused.
  if (planes > 1 || width <= 0 || rows == 0) return DecodeError::kDamaged;
  if (!Image::SizeIsSane(width, rows)) return DecodeError::kTooLarge;
  layout.width = static_cast<int>(width);
  layout.rows = static_cast<int>(rows);
  if (const DecodeError error = CheckCompression(layout, compression, detail); error != DecodeError::kNone) {
    return error;
  }
  layout.compression = static_cast<DibCompression>(compression);

  const bool bitFields = layout.compression == DibCompression::kBitFields ||
                         layout.compression == DibCompression::kAlphaBitFields;
  if (bitFields && layout.headerSize == kInfoHeaderSize) {
    // The masks follow a 40-byte header; larger headers hold them.
    const int count = layout.compression == DibCompression::kAlphaBitFields ? 4 : 3;
    for (int i = 0; i < count; ++i) layout.masks[static_cast<std::size_t>(i)] = in.U32();
    if (!in.Ok()) return DecodeError::kTruncated;
  } else if (bitFields) {
    // In a 52-byte header the fourth mask lies past the stored bytes and reads as 0, meaning no
    // alpha.
    for (std::size_t i = 0; i < 4; ++i) layout.masks[i] = Le32(header + 40 + 4 * i);
  } else if (layout.bpp == 16) {
    // Five bits per channel, with the top bit unused.
    layout.masks = {0x7C00, 0x03E0, 0x001F, 0};
  } else if (layout.bpp == 32) {
    layout.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, rgb32 == Rgb32::kAlpha ? 0xFF000000u : 0u};
  }
  if (bitFields && (layout.masks[0] | layout.masks[1] | layout.masks[2]) == 0) return DecodeError::kDamaged;

  if (layout.bpp <= 8) {
    const std::uint32_t maxColours = 1u << layout.bpp;
    // A count of 0 means a full palette, and one that is too large is cut: 20 colours at 4 bits
    // become 16.
    const std::uint32_t colours = coloursUsed == 0 || coloursUsed > maxColours ? maxColours : coloursUsed;
    const bool triples = layout.headerSize == kCoreHeaderSize;
    for (std::uint32_t i = 0; i < colours && in.Ok(); ++i) {
      const std::uint8_t b = in.U8(), g = in.U8(), r = in.U8();
      // Palette entries have a fourth, unused byte, except after the 12-byte header.
      if (!triples) in.U8();
      layout.palette.push_back(gfx::MakeColour(r, g, b));
    }
    if (!in.Ok()) return DecodeError::kTruncated;
  }
  return DecodeError::kNone;
}

std::size_t DibRowBytes(std::int64_t width, int bpp) {
  // Rounds up to whole 32-bit units: 33 pixels at 1 bit give 64 / 32 * 4 = 8 bytes.
  return static_cast<std::size_t>((width * bpp + 31) / 32 * 4);
}

std::size_t DibPixelBytes(const DibLayout& layout) {
  return DibRowBytes(layout.width, layout.bpp) * static_cast<std::size_t>(layout.rows);
}

DecodeError DecodeDibPixels(std::span<const std::uint8_t> bits, const DibLayout& layout, Image& image,
                            bool& anyAlpha) {
  anyAlpha = false;
  if (!image.Create(layout.width, layout.rows)) return DecodeError::kTooLarge;
  // Must precede decoding, since DecodeUncompressed stores alpha only if the image already has the
  // channel.
  if (layout.masks[3] != 0 && (layout.bpp == 16 || layout.bpp == 32)) image.AlphaCreate();
  const bool runLength =
      layout.compression == DibCompression::kRle8 || layout.compression == DibCompression::kRle4;
  const DecodeError error =
      runLength ? DecodeRunLength(bits, layout, image) : DecodeUncompressed(bits, layout, image, anyAlpha);
  // Drops a partly painted image, so that a failure leaves no picture behind.
  if (error != DecodeError::kNone) image.Destroy();
  return error;
}

}  // namespace imaging
