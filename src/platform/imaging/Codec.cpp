#include "platform/imaging/Codec.h"

#include <filesystem>
#include <fstream>

#include "platform/files/AtomicFile.h"
#include "platform/imaging/DibCodec.h"
#include "platform/imaging/GifCodec.h"
#include "platform/imaging/IcoCodec.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PcxCodec.h"
#include "platform/imaging/PngCodec.h"
#include "platform/imaging/StbCodecs.h"
#include "platform/imaging/WbmpCodec.h"
#include "platform/imaging/WmfCodec.h"
#include "platform/text/AsciiCase.h"

namespace imaging {
namespace {

using Decoder = Image (*)(std::span<const std::uint8_t>);
using Encoder = std::vector<std::uint8_t> (*)(const Image&);

Image DecodeIcoLargest(std::span<const std::uint8_t> data) { return DecodeIco(data); }

struct DecoderEntry {
  ImageFormat format;
  Decoder decode;
};

// The order in which detection tries the formats.
constexpr DecoderEntry kDecoders[] = {
    {ImageFormat::kBmp, DecodeBmp}, {ImageFormat::kJpeg, DecodeJpeg}, {ImageFormat::kIco, DecodeIcoLargest},
    {ImageFormat::kGif, DecodeGif}, {ImageFormat::kPng, DecodePng},   {ImageFormat::kTga, DecodeTga},
    {ImageFormat::kPcx, DecodePcx}, {ImageFormat::kWbmp, DecodeWbmp}, {ImageFormat::kWmf, DecodeWmf},
};

struct EncoderEntry {
  ImageFormat format;
  Encoder encode;
};

constexpr EncoderEntry kEncoders[] = {
    {ImageFormat::kJpeg, EncodeJpeg},
    {ImageFormat::kPng, EncodePng},
    {ImageFormat::kBmp, EncodeBmp},
};

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::vector<std::uint8_t> data;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size > kMaxFileBytes) return data;
  std::ifstream in(path, std::ios::binary);
  data.resize(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size))) data.clear();
  return data;
}

}  // namespace

Image Decode(std::span<const std::uint8_t> data, ImageFormat format) {
  for (const DecoderEntry& entry : kDecoders) {
    if (format != ImageFormat::kUnknown && entry.format != format) continue;
    Image image = entry.decode(data);
    if (image.IsValid()) return image;
  }
  return {};
}

Image Load(const std::string& path, ImageFormat format) { return Decode(ReadFile(path), format); }

Image LoadPicture(const std::string& path) {
  return Load(path, text::EndsWithNoCase(path, ".png") ? ImageFormat::kPng : ImageFormat::kUnknown);
}

Image LoadIcon(const std::string& path, int width, int height) {
  Image icon = DecodeIco(ReadFile(path), width, height);
  if (!icon.IsValid() || width <= 0 || height <= 0 || (icon.Width() == width && icon.Height() == height)) {
    return icon;
  }
  return icon.Resample(width, height);
}

std::vector<std::uint8_t> Encode(const Image& image, ImageFormat format) {
  for (const EncoderEntry& entry : kEncoders) {
    if (entry.format == format) return entry.encode(image);
  }
  return {};
}

std::error_code Write(const Image& image, const std::string& path, ImageFormat format) {
  const std::vector<std::uint8_t> data = Encode(image, format);
  if (data.empty()) return std::make_error_code(std::errc::invalid_argument);
  return files::WriteAtomically(path, {reinterpret_cast<const char*>(data.data()), data.size()});
}

bool Save(const Image& image, const std::string& path, ImageFormat format) { return !Write(image, path, format); }

}  // namespace imaging
