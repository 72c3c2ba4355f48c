/*
 * Ties the single image codecs together behind two tables, one for decoding and one for encoding.
 * Loading reads the whole file into memory, picks a decoder by the requested format or by
 * sniffing, and hands back either an image or an error with its reason. Writing encodes in memory
 * first and passes the finished bytes to the atomic file writer, so a failed encode never reaches
 * the target file. The plain variants wrap the ones with a reason and drop it.
 */
#include "platform/imaging/Codec.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/files/AtomicFile.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/DibCodec.h"
#include "platform/imaging/GifCodec.h"
#include "platform/imaging/IcoCodec.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PcxCodec.h"
#include "platform/imaging/PngCodec.h"
#include "platform/imaging/TgaCodec.h"
#include "platform/imaging/WbmpCodec.h"
#include "platform/imaging/WmfCodec.h"
#include "platform/text/AsciiCase.h"

namespace imaging {
namespace {

using Sniffer = bool (*)(std::span<const std::uint8_t>);
using Decoder = Decoded (*)(std::span<const std::uint8_t>);
using Encoder = std::vector<std::uint8_t> (*)(const Image&, PngCompression);

// DecodeIco can also take a wanted size, so it does not match the Decoder pointer type; this
// wrapper does.
Decoded DecodeIcoLargest(std::span<const std::uint8_t> data) { return DecodeIco(data); }

struct DecoderEntry {
  ImageFormat format;
  Sniffer sniff;
  Decoder decode;
};

// The order in which detection tries the formats: those with a signature
// first, then the ones whose headers only look plausible.
constexpr DecoderEntry kDecoders[] = {
    {ImageFormat::kBmp, LooksLikeBmp, DecodeBmp},    {ImageFormat::kJpeg, LooksLikeJpeg, DecodeJpeg},
    {ImageFormat::kGif, LooksLikeGif, DecodeGif},    {ImageFormat::kPng, LooksLikePng, DecodePng},
    {ImageFormat::kWmf, LooksLikeWmf, DecodeWmf},    {ImageFormat::kIco, LooksLikeIco, DecodeIcoLargest},
    {ImageFormat::kPcx, LooksLikePcx, DecodePcx},    {ImageFormat::kTga, LooksLikeTga, DecodeTga},
    {ImageFormat::kWbmp, LooksLikeWbmp, DecodeWbmp},
};

struct EncoderEntry {
  ImageFormat format;
  Encoder encode;
};

// Only the PNG entry uses the compression setting. A format without an entry here can't be
// written, even if it can be decoded.
constexpr EncoderEntry kEncoders[] = {
    {ImageFormat::kJpeg, [](const Image& image, PngCompression) { return EncodeJpeg(image); }},
    {ImageFormat::kPng, [](const Image& image, PngCompression compression) { return EncodePng(image, compression); }},
    {ImageFormat::kBmp, [](const Image& image, PngCompression) { return EncodeBmp(image); }},
};

// Returns null for a format without a decoder, so callers must check. The pointer refers to the
// static table and stays valid.
const DecoderEntry* EntryFor(ImageFormat format) {
  for (const DecoderEntry& entry : kDecoders) {
    if (entry.format == format) return &entry;
  }
  return nullptr;
}

// Sniffs even when the caller named the format, so mismatched data fails with kWrongFormat before
// the decoder sees it. The format is set on failures too, telling callers which decoder was tried.
Decoded DecodeAs(const DecoderEntry& entry, std::span<const std::uint8_t> data) {
  Decoded result = entry.sniff(data) ? entry.decode(data) : Decoded::Fail(DecodeError::kWrongFormat);
  result.format = entry.format;
  return result;
}

// The whole file, or an empty vector and the reason it could not be read.
std::vector<std::uint8_t> ReadFile(const std::string& path, std::string& why) {
  std::vector<std::uint8_t> data;
  std::error_code error;
  // The size is checked before anything is allocated, so an oversized file costs no memory.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    why = error.message();
  } else if (size == 0) {
    why = "empty file";
  } else if (size > kMaxFileBytes) {
    why = "file larger than 256 MB";
  } else {
    std::ifstream in(path, std::ios::binary);
    data.resize(static_cast<std::size_t>(size));
    // A file that shrank since its size was taken makes the read come up short; the partial data
    // is then discarded.
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size))) {
      data.clear();
      why = "read failed";
    }
  }
  return data;
}

}  // namespace

bool Sniff(std::span<const std::uint8_t> data, ImageFormat format) {
  const DecoderEntry* entry = EntryFor(format);
  return entry && entry->sniff(data);
}

Decoded DecodeWithReason(std::span<const std::uint8_t> data, ImageFormat format) {
  if (format != ImageFormat::kUnknown) {
    const DecoderEntry* entry = EntryFor(format);
    return entry ? DecodeAs(*entry, data) : Decoded::Fail(DecodeError::kUnknownFormat);
  }
  // Here kUnknownFormat also means that no failure has been kept yet. If the data passes both the
  // PCX and TGA sniffers and both decoders fail, the PCX error is reported, as PCX comes first in
  // the table.
  Decoded first = Decoded::Fail(DecodeError::kUnknownFormat);
  for (const DecoderEntry& entry : kDecoders) {
    if (!entry.sniff(data)) continue;
    Decoded result = DecodeAs(entry, data);
    if (result.Ok()) return result;
    if (first.error == DecodeError::kUnknownFormat) first = std::move(result);
  }
  return first;
}

Image Decode(std::span<const std::uint8_t> data, ImageFormat format) {
  return DecodeWithReason(data, format).image;
}

Decoded LoadWithReason(const std::string& path, ImageFormat format) {
  std::string why;
  const std::vector<std::uint8_t> data = ReadFile(path, why);
  // Empty data can only mean failure here, since ReadFile rejects empty files as well.
  if (data.empty()) return Decoded::Fail(DecodeError::kUnreadable, why);
  return DecodeWithReason(data, format);
}

Image Load(const std::string& path, ImageFormat format) { return LoadWithReason(path, format).image; }

Decoded LoadPictureWithReason(const std::string& path) {
  // A name ending in .png rules out detection: other data under that name fails with kWrongFormat
  // instead of being decoded as what it is.
  return LoadWithReason(path, text::EndsWithNoCase(path, ".png") ? ImageFormat::kPng : ImageFormat::kUnknown);
}

Image LoadPicture(const std::string& path) { return LoadPictureWithReason(path).image; }

// A failed read passes empty data on to DecodeIco, and the reason is lost. The wanted size goes to
// the decoder first; resampling happens only if the icon it returns differs, and not at all when
// width or height is zero or negative.
Image LoadIcon(const std::string& path, int width, int height) {
  std::string why;
  Image icon = DecodeIco(ReadFile(path, why), width, height).image;
  if (!icon.IsValid() || width <= 0 || height <= 0 || (icon.Width() == width && icon.Height() == height)) {
    return icon;
  }
  return icon.Resample(width, height);
}

// An empty result stands for failure, including a format without an encoder; WriteEncoded reports
// it as invalid_argument.
std::vector<std::uint8_t> Encode(const Image& image, ImageFormat format, PngCompression compression) {
  for (const EncoderEntry& entry : kEncoders) {
    if (entry.format == format) return entry.encode(image, compression);
  }
  return {};
}

namespace {

std::error_code WriteEncoded(const std::vector<std::uint8_t>& data, const std::string& path) {
  if (data.empty()) return std::make_error_code(std::errc::invalid_argument);
  return files::WriteAtomically(path, {reinterpret_cast<const char*>(data.data()), data.size()});
}

}  // namespace

std::error_code Write(const Image& image, const std::string& path, ImageFormat format, PngCompression compression) {
  return WriteEncoded(Encode(image, format, compression), path);
}

// Encodes straight from the caller's rows, without building an Image first.
std::error_code WritePng(int width, int height, const PixelRows& rows, const std::string& path,
                         PngCompression compression) {
  return WriteEncoded(EncodePng(width, height, rows, compression), path);
}

bool Save(const Image& image, const std::string& path, ImageFormat format, PngCompression compression) {
  // An error_code converts to true when it holds an error, hence the negation.
  return !Write(image, path, format, compression);
}

}  // namespace imaging
