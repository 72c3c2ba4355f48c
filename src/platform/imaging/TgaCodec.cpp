/*
 * Decodes TGA files with a private copy of stb_image, compiled in here for TGA alone. DecodeTga
 * first weeds out implausible headers, then has CheckTga walk the header, colour map and packets
 * to establish that the pixel data is all there, and only then lets Decode run stb_image and copy
 * its pixels into an Image. Right-to-left pictures are mirrored last, going by the descriptor byte
 * in the input.
 */
#include "platform/imaging/TgaCodec.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/imaging/ByteReader.h"

#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// Has to be defined before stb_image.h is included; the static_assert below keeps it equal to the
// Image limit.
#define STBI_MAX_DIMENSIONS 32768
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace imaging {
namespace {

static_assert(STBI_MAX_DIMENSIONS == Image::kMaxDimension);

struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

// stb_image takes an int length; data too long for one gives 0, which Decode treats as failure.
int Length(std::span<const std::uint8_t> data) {
  return data.size() > static_cast<std::size_t>(INT32_MAX) ? 0 : static_cast<int>(data.size());
}

// stb_image reads zeros past the end of its input instead of failing, so
// files whose pixel data is cut short are refused before it sees them.
DecodeError CheckTga(std::span<const std::uint8_t> data) {
  ByteReader in(data);
  const std::uint8_t idLength = in.U8();
  const std::uint8_t mapType = in.U8();
  const std::uint8_t imageType = in.U8();
  in.U16();
  const std::uint16_t mapLength = in.U16();
  const std::uint8_t mapEntryBits = in.U8();
  in.Skip(4);
  const std::int64_t width = in.U16();
  const std::int64_t height = in.U16();
  const std::uint8_t bpp = in.U8();
  in.U8();
  if (!in.Ok()) return DecodeError::kTruncated;
  if (!Image::SizeIsSane(width, height)) return DecodeError::kTooLarge;
  in.Skip(idLength);
  // Entries take whole bytes, so 15-bit ones take (15 + 7) / 8 = 2.
  if (mapType == 1) in.Skip(static_cast<std::size_t>(mapLength) * ((mapEntryBits + 7u) / 8u));
  const std::size_t pixelBytes = (bpp + 7u) / 8u;
  const std::int64_t pixels = width * height;
  if (!in.Ok()) return DecodeError::kTruncated;
  if (pixelBytes == 0) return DecodeError::kDamaged;
  if (imageType < 8) {
    return static_cast<std::int64_t>(in.Remaining()) >= pixels * static_cast<std::int64_t>(pixelBytes)
               ? DecodeError::kNone
               : DecodeError::kTruncated;
  }
  // A packet byte of 0x82 stands for three pixels sharing one stored value, 0x02 for three stored
  // pixels. Each packet adds at least one pixel, so the loop ends; the last may run past the
  // picture's end.
  for (std::int64_t done = 0; done < pixels;) {
    const std::uint8_t packet = in.U8();
    const std::int64_t count = (packet & 0x7F) + 1;
    in.Skip(packet & 0x80 ? pixelBytes : pixelBytes * static_cast<std::size_t>(count));
    if (!in.Ok()) return DecodeError::kTruncated;
    done += count;
  }
  return DecodeError::kNone;
}

constexpr std::uint8_t kRightToLeft = 0x10;  // bit 4 of the image descriptor

Image Decode(std::span<const std::uint8_t> data) {
  Image image;
  int width = 0, height = 0, channels = 0;
  const int length = Length(data);
  if (length == 0 || !stbi_info_from_memory(data.data(), length, &width, &height, &channels) ||
      !Image::SizeIsSane(width, height)) {
    return image;
  }
  // Four channels are asked for, so src moves by 4 whatever the file holds, while channels still
  // reports the file's own count.
  std::unique_ptr<stbi_uc, StbFree> rgba(
      stbi_load_from_memory(data.data(), length, &width, &height, &channels, 4));
  if (!rgba || !image.Create(width, height)) return image;
  // Two channels are grey with alpha.
  const bool alpha = channels == 2 || channels == 4;
  if (alpha) image.AlphaCreate();
  const stbi_uc* src = rgba.get();
  for (int y = 0; y < height; ++y) {
    std::uint8_t* rgb = image.Row(y);
    for (int x = 0; x < width; ++x, src += 4) {
      rgb[x * 3] = src[0];
      rgb[x * 3 + 1] = src[1];
      rgb[x * 3 + 2] = src[2];
      if (alpha) image.AlphaRow(y)[x] = src[3];
    }
  }
  return image;
}

}  // namespace

bool LooksLikeTga(std::span<const std::uint8_t> data) {
  if (data.size() < 18) return false;
  const std::uint8_t mapType = data[1], imageType = data[2], bpp = data[16];
  static constexpr std::uint8_t kTypes[] = {1, 2, 3, 9, 10, 11};
  static constexpr std::uint8_t kDepths[] = {8, 15, 16, 24, 32};
  return mapType <= 1 && std::find(std::begin(kTypes), std::end(kTypes), imageType) != std::end(kTypes) &&
         std::find(std::begin(kDepths), std::end(kDepths), bpp) != std::end(kDepths);
}

Decoded DecodeTga(std::span<const std::uint8_t> data) {
  if (!LooksLikeTga(data)) return Decoded::Fail(DecodeError::kWrongFormat);
  const DecodeError error = CheckTga(data);
  if (error != DecodeError::kNone) return Decoded::Fail(error);
  Image image = Decode(data);
  // Byte 17 exists because LooksLikeTga requires 18 bytes.
  if (image.IsValid() && (data[17] & kRightToLeft)) image.Mirror();
  return image;
}

}  // namespace imaging
