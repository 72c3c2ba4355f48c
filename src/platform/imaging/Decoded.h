#pragma once

#include <string>

#include "platform/imaging/Image.h"
#include "platform/imaging/ImageFormat.h"

// What reading a picture hands back: the image, or why there is none. Every
// decoder returns one; the codec layer fills in the format it tried, so a
// caller can tell a skin author "PNG truncated" rather than "could not load".
namespace imaging {

enum class DecodeError {
  kNone,
  kUnreadable,     // the file could not be read (its detail says why)
  kUnknownFormat,  // no decoder recognised the first bytes
  kWrongFormat,    // the format asked for does not match the first bytes
  kTruncated,      // the data ends before the picture does
  kTooLarge,       // the declared size is beyond the picture limits of Image
  kUnsupported,    // a valid file of a variant we do not read
  kDamaged,        // anything else that does not parse
};

struct Decoded {
  Image image;
  DecodeError error = DecodeError::kNone;
  ImageFormat format = ImageFormat::kUnknown;
  // Optional words after the reason, such as the variant not read.
  std::string detail;

  Decoded() = default;
  // Implicit, so that a decoder can return its image: a valid image is a
  // success, an invalid one a damaged file.
  Decoded(Image decoded);
  static Decoded Fail(DecodeError why, std::string detail = {});

  bool Ok() const { return error == DecodeError::kNone; }
  // Empty on success; otherwise "unknown format", "BMP truncated", "PNG too
  // large", "BMP not supported (JPEG compression)", "cannot read: ..." and so on.
  std::string Reason() const;
};

// The short name of a format as messages use it: "BMP", "PNG", ...
const char* FormatName(ImageFormat format);

}  // namespace imaging
