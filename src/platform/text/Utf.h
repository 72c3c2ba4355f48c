#pragma once

#include <string>
#include <string_view>

// Conversion between the UTF-16 the host speaks and the UTF-8 that all of the
// plug-in's own strings hold. Both directions are total: any malformed input
// (a lone surrogate, a stray continuation byte, an overlong or truncated
// sequence, a code point above U+10FFFF) becomes one U+FFFD per bad unit and
// the conversion goes on, so no input is ever cut short.
namespace text {

constexpr char32_t kReplacement = 0xFFFD;

std::string Utf16ToUtf8(std::u16string_view in);
std::u16string Utf8ToUtf16(std::string_view in);

// Decodes UTF-8 into code points with the same replacement rule.
std::u32string Utf8ToUtf32(std::string_view in);

// Appends the UTF-8 form of one code point; invalid code points are written
// as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace text
