#pragma once

#include <string>
#include <string_view>

// The encodings a profile file may be saved in. Editors on other systems
// save INI files as UTF-16 with a byte-order mark, or as UTF-8 with one; the
// reader takes each to the UTF-8 all of the plug-in's strings hold, and a
// write-back saves the file again in the encoding it came in.
namespace tb {

enum class TextEncoding {
  kUtf8,     // no byte-order mark (also every file without one)
  kUtf8Bom,  // EF BB BF
  kUtf16Le,  // FF FE, then two bytes per unit, low byte first
  kUtf16Be,  // FE FF, then two bytes per unit, high byte first
};

struct DecodedText {
  std::string utf8;  // without the byte-order mark
  TextEncoding encoding = TextEncoding::kUtf8;
};

// The text of a file's bytes, by the byte-order mark they start with.
// Malformed UTF-16 (a lone surrogate, an odd last byte) becomes U+FFFD.
DecodedText DecodeProfileText(std::string_view bytes);

// The bytes of utf8 in an encoding, with its byte-order mark.
std::string EncodeProfileText(std::string_view utf8, TextEncoding encoding);

}  // namespace tb
