#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/imaging/Decoded.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageFormat.h"
#include "platform/imaging/PngCodec.h"

// Reading and writing picture files. Input is untrusted: every decoder
// refuses truncated, malformed and oversized data with an invalid image and
// a reason (see Decoded), and never allocates more than the picture limits of
// Image allow.
//
// Each format has a cheap sniff of its first bytes. Detection decodes with
// each format whose sniff matches, in the order BMP, JPEG, GIF, PNG, WMF, ICO,
// PCX, TGA, WBMP (the formats with a signature first), and keeps the first
// picture that decodes; when none does, the reason is that of the first
// format that recognised the data, or "unknown format" when none did.
namespace imaging {

// Files larger than this are not read at all.
inline constexpr std::uintmax_t kMaxFileBytes = 256u * 1024 * 1024;

// True when the first bytes of data look like the format (never for kUnknown).
bool Sniff(std::span<const std::uint8_t> data, ImageFormat format);

// Decodes data in the given format; kUnknown recognises the format from the
// content. The result's format is the one that decoded, or failed.
Decoded DecodeWithReason(std::span<const std::uint8_t> data, ImageFormat format = ImageFormat::kUnknown);
Image Decode(std::span<const std::uint8_t> data, ImageFormat format = ImageFormat::kUnknown);

// Reads a whole file and decodes it; fails with kUnreadable when the file
// cannot be read, is empty or is larger than kMaxFileBytes.
Decoded LoadWithReason(const std::string& path, ImageFormat format = ImageFormat::kUnknown);
Image Load(const std::string& path, ImageFormat format = ImageFormat::kUnknown);

// Reads a file ending in ".png" (in any case) as PNG, any other by content.
Decoded LoadPictureWithReason(const std::string& path);
Image LoadPicture(const std::string& path);

// Reads an icon file's entry closest to width x height (see DecodeIco) and
// scales it to that size by nearest neighbour, as the system's icon loader
// hands out an icon of the size asked for. Files that are not icon files
// give an invalid image; a size of 0 x 0 reads the largest entry unscaled.
Image LoadIcon(const std::string& path, int width, int height);

// Encodes as JPEG (at the image's quality), PNG (compressed as asked) or
// BMP; empty for any other format or an invalid image.
std::vector<std::uint8_t> Encode(const Image& image, ImageFormat format,
                                 PngCompression compression = PngCompression::kSmall);

// Encodes and writes the file atomically (see files::WriteAtomically): a
// failed write never leaves a partial picture under path. The error is
// invalid_argument when the image cannot be encoded in that format, else the
// system's reason.
std::error_code Write(const Image& image, const std::string& path, ImageFormat format,
                      PngCompression compression = PngCompression::kSmall);

// Writes the colours of a width x height picture of device pixels as an
// opaque PNG file, encoded a row at a time as rows gives them (see
// EncodePng), atomically as Write does.
std::error_code WritePng(int width, int height, const PixelRows& rows, const std::string& path,
                         PngCompression compression);

// Write, reporting only whether it succeeded.
bool Save(const Image& image, const std::string& path, ImageFormat format,
          PngCompression compression = PngCompression::kSmall);

}  // namespace imaging
