/*
 * Turns the outcome of a decode into an image or an error, and an error into words. A result
 * starts either from a decoder's image or from Fail, and Reason later joins the error, the
 * format's short name and the detail. The format has to be set before Reason is called, because an
 * unset one is named "picture".
 */
#include "platform/imaging/Decoded.h"

#include <utility>

namespace imaging {

Decoded::Decoded(Image decoded) : image(std::move(decoded)) {
  // Tests the member, because the parameter of the same type has already been moved from.
  if (!image.IsValid()) error = DecodeError::kDamaged;
}

Decoded Decoded::Fail(DecodeError why, std::string detail) {
  // The image stays default-constructed and the format stays kUnknown, for the caller to fill in.
  Decoded result;
  result.error = why;
  result.detail = std::move(detail);
  return result;
}

const char* FormatName(ImageFormat format) {
  switch (format) {
    case ImageFormat::kBmp:
      return "BMP";
    case ImageFormat::kGif:
      return "GIF";
    case ImageFormat::kJpeg:
      return "JPEG";
    case ImageFormat::kPng:
      return "PNG";
    case ImageFormat::kIco:
      return "ICO";
    case ImageFormat::kTga:
      return "TGA";
    case ImageFormat::kPcx:
      return "PCX";
    case ImageFormat::kWbmp:
      return "WBMP";
    case ImageFormat::kWmf:
      return "WMF";
    case ImageFormat::kUnknown:
      break;
  }
  return "picture";
}

std::string Decoded::Reason() const {
  std::string reason;
  const std::string name = FormatName(format);
  switch (error) {
    case DecodeError::kNone:
      return reason;
    case DecodeError::kUnreadable:
      reason = "cannot read";
      break;
    case DecodeError::kUnknownFormat:
      reason = "unknown format";
      break;
    case DecodeError::kWrongFormat:
      reason = "not a " + name + " file";
      break;
    case DecodeError::kTruncated:
      reason = name + " truncated";
      break;
    case DecodeError::kTooLarge:
      reason = name + " too large";
      break;
    case DecodeError::kUnsupported:
      reason = name + " not supported";
      break;
    case DecodeError::kDamaged:
      reason = name + " damaged";
      break;
  }
  // Success has already returned, so a detail without an error never shows.
  if (detail.empty()) return reason;
  return error == DecodeError::kUnreadable ? reason + ": " + detail : reason + " (" + detail + ")";
}

}  // namespace imaging
