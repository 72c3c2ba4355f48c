#include "platform/imaging/DibCodec.h"

#include <algorithm>

#include "platform/imaging/ByteReader.h"

namespace imaging {
namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::size_t PaddedRowBytes(std::int64_t width, int bpp) {
  return static_cast<std::size_t>((width * bpp + 31) / 32 * 4);
}

}  // namespace

std::vector<std::uint8_t> EncodeDib(const Image& image) {
  std::vector<std::uint8_t> out;
  if (!image.IsValid()) return out;
  const bool alpha = image.AlphaIsValid();
  const int bpp = alpha ? 32 : 24;
  const std::size_t rowBytes = PaddedRowBytes(image.Width(), bpp);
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
  for (int y = image.Height() - 1; y >= 0; --y) {
    const std::uint8_t* rgb = image.Row(y);
    const std::size_t start = out.size();
    for (int x = 0; x < image.Width(); ++x) {
      out.push_back(rgb[x * 3 + 2]);
      out.push_back(rgb[x * 3 + 1]);
      out.push_back(rgb[x * 3]);
      if (alpha) out.push_back(image.AlphaRow(y)[x]);
    }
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
  Put32(out, 14 + kInfoHeaderSize);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

namespace {

struct DibLayout {
  std::uint32_t headerSize;
  std::int32_t width;
  std::int32_t height;  // negative: top row first
  std::uint16_t bpp;
  std::vector<gfx::Colour> palette;
};

// Reads the header and the palette; in is left at the first row.
DecodeError ReadLayout(ByteReader& in, DibLayout& layout) {
  layout.headerSize = in.U32();
  layout.width = in.S32();
  layout.height = in.S32();
  const std::uint16_t planes = in.U16();
  layout.bpp = in.U16();
  const std::uint32_t compression = in.U32();
  in.Skip(12);
  std::uint32_t coloursUsed = in.U32();
  static constexpr std::uint16_t kDepths[] = {1, 4, 8, 24, 32};
  if (!in.Ok()) return DecodeError::kTruncated;
  if (layout.headerSize < kInfoHeaderSize || planes > 1) return DecodeError::kDamaged;
  if (compression != 0 || std::find(std::begin(kDepths), std::end(kDepths), layout.bpp) == std::end(kDepths)) {
    return DecodeError::kUnsupported;
  }
  in.Seek(layout.headerSize);
  if (layout.bpp <= 8) {
    const std::uint32_t maxColours = 1u << layout.bpp;
    if (coloursUsed == 0 || coloursUsed > maxColours) coloursUsed = maxColours;
    for (std::uint32_t i = 0; i < coloursUsed && in.Ok(); ++i) {
      const std::uint8_t b = in.U8(), g = in.U8(), r = in.U8();
      in.U8();
      layout.palette.push_back(gfx::MakeColour(r, g, b));
    }
  }
  return in.Ok() ? DecodeError::kNone : DecodeError::kTruncated;
}

// Converts rows of layout.bpp bits into image (already created at the
// size), rows bottom-up unless topDown. With alpha non-null, 32-bit pixels
// write their fourth byte there and anyAlpha tells whether one was not zero.
void ConvertRows(std::span<const std::uint8_t> bits, const DibLayout& layout, int rows, bool topDown,
                 Image& image, bool takeAlpha, bool* anyAlpha) {
  const std::size_t rowBytes = PaddedRowBytes(layout.width, layout.bpp);
  const int bpp = layout.bpp;
  for (int row = 0; row < rows; ++row) {
    const int y = topDown ? row : rows - 1 - row;
    const std::uint8_t* src = bits.data() + static_cast<std::size_t>(row) * rowBytes;
    std::uint8_t* rgb = image.Row(y);
    for (int x = 0; x < layout.width; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      gfx::Colour c = 0;
      if (bpp <= 8) {
        const std::size_t bit = ux * static_cast<std::size_t>(bpp);
        const unsigned index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        c = index < layout.palette.size() ? layout.palette[index] : 0;
      } else {
        const std::uint8_t* p = src + ux * static_cast<std::size_t>(bpp / 8);
        c = gfx::MakeColour(p[2], p[1], p[0]);
        if (bpp == 32 && takeAlpha) {
          image.AlphaRow(y)[x] = p[3];
          *anyAlpha = *anyAlpha || p[3] != 0;
        }
      }
      rgb[ux * 3] = static_cast<std::uint8_t>(gfx::ColourRed(c));
      rgb[ux * 3 + 1] = static_cast<std::uint8_t>(gfx::ColourGreen(c));
      rgb[ux * 3 + 2] = static_cast<std::uint8_t>(gfx::ColourBlue(c));
    }
  }
}

}  // namespace

Decoded DecodeDib(std::span<const std::uint8_t> data) {
  Image image;
  ByteReader in(data);
  DibLayout layout{};
  if (const DecodeError error = ReadLayout(in, layout); error != DecodeError::kNone) return Decoded::Fail(error);
  const bool topDown = layout.height < 0;
  const std::int64_t rows = topDown ? -static_cast<std::int64_t>(layout.height) : layout.height;
  if (!Image::SizeIsSane(layout.width, rows)) return Decoded::Fail(DecodeError::kTooLarge);
  const auto bits = in.Bytes(PaddedRowBytes(layout.width, layout.bpp) * static_cast<std::size_t>(rows));
  if (!in.Ok()) return Decoded::Fail(DecodeError::kTruncated);
  if (!image.Create(layout.width, static_cast<int>(rows))) return Decoded::Fail(DecodeError::kTooLarge);
  ConvertRows(bits, layout, static_cast<int>(rows), topDown, image, false, nullptr);
  return image;
}

Decoded DecodeIconDib(std::span<const std::uint8_t> data) {
  Image image;
  ByteReader in(data);
  DibLayout layout{};
  if (const DecodeError error = ReadLayout(in, layout); error != DecodeError::kNone) return Decoded::Fail(error);
  if (layout.height <= 0 || layout.height % 2 != 0) return Decoded::Fail(DecodeError::kDamaged);
  const int height = layout.height / 2;
  if (!Image::SizeIsSane(layout.width, height)) return Decoded::Fail(DecodeError::kTooLarge);
  const std::size_t maskRowBytes = PaddedRowBytes(layout.width, 1);
  const auto rows = static_cast<std::size_t>(height);
  const auto colourBits = in.Bytes(PaddedRowBytes(layout.width, layout.bpp) * rows);
  // Some writers leave out the AND mask of 32-bit entries; their alpha is
  // all there is.
  const auto maskBits =
      in.Bytes(layout.bpp == 32 ? std::min(maskRowBytes * rows, in.Remaining()) : maskRowBytes * rows);
  if (!in.Ok()) return Decoded::Fail(DecodeError::kTruncated);
  if (!image.Create(layout.width, height)) return Decoded::Fail(DecodeError::kTooLarge);
  image.AlphaCreate();
  bool anyAlpha = false;
  ConvertRows(colourBits, layout, height, false, image, true, &anyAlpha);
  if (!anyAlpha) {
    const bool haveMask = maskBits.size() == maskRowBytes * rows;
    for (std::size_t row = 0; row < rows; ++row) {
      std::uint8_t* alpha = image.AlphaRow(height - 1 - static_cast<int>(row));
      const std::uint8_t* mask = haveMask ? maskBits.data() + row * maskRowBytes : nullptr;
      for (std::size_t x = 0; x < static_cast<std::size_t>(layout.width); ++x) {
        const bool masked = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
        alpha[x] = masked ? 0 : 255;
      }
    }
  }
  return image;
}

}  // namespace imaging
