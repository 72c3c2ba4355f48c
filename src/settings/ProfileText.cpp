/*
 * Converts between the bytes of a profile file and UTF-8, choosing the encoding by byte-order
 * mark. Both directions search the same table, so a mark stripped on decoding comes back on
 * encoding when the caller hands over the encoding it was given. Text without a mark passes
 * through unchanged, and its bytes are not checked.
 */
#include "settings/ProfileText.h"

#include <array>

#include "platform/text/Utf.h"

namespace tb {
namespace {

struct Mark {
  TextEncoding encoding;
  std::string_view bytes;
};

// kUtf8 has no row, which is how both loops fall through to the plain copy. No mark is a prefix of
// another, so the order of rows does not matter.
constexpr std::array<Mark, 3> kMarks{{
    {TextEncoding::kUtf8Bom, "\xEF\xBB\xBF"},
    {TextEncoding::kUtf16Le, "\xFF\xFE"},
    {TextEncoding::kUtf16Be, "\xFE\xFF"},
}};

std::string Utf16BytesToUtf8(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // Stops before an unpaired last byte, which is answered after the loop: little-endian 41 00 42
  // gives "A" followed by U+FFFD.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    // The bytes are made unsigned first, since a negative char would spread its sign bits over the
    // other half of the unit. Little-endian E9 00 becomes 0x00E9.
    units.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  std::string out = text::Utf16ToUtf8(units);
  if (bytes.size() % 2 != 0) text::AppendUtf8(out, text::kReplacement);
  return out;
}

std::string Utf8ToUtf16Bytes(std::string_view utf8, bool bigEndian) {
  std::string out;
  for (const char16_t unit : text::Utf8ToUtf16(utf8)) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  }
  return out;
}

}  // namespace

DecodedText DecodeProfileText(std::string_view bytes) {
  for (const Mark& mark : kMarks) {
    if (!bytes.starts_with(mark.bytes)) continue;
    const std::string_view rest = bytes.substr(mark.bytes.size());
    if (mark.encoding == TextEncoding::kUtf8Bom) return {std::string(rest), mark.encoding};
    return {Utf16BytesToUtf8(rest, mark.encoding == TextEncoding::kUtf16Be), mark.encoding};
  }
  return {std::string(bytes), TextEncoding::kUtf8};
}

std::string EncodeProfileText(std::string_view utf8, TextEncoding encoding) {
  for (const Mark& mark : kMarks) {
    if (mark.encoding != encoding) continue;
    if (encoding == TextEncoding::kUtf8Bom) return std::string(mark.bytes) + std::string(utf8);
    return std::string(mark.bytes) + Utf8ToUtf16Bytes(utf8, encoding == TextEncoding::kUtf16Be);
  }
  return std::string(utf8);
}

}  // namespace tb
