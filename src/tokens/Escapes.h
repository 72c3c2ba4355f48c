#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Backslash escapes of templates, decoded before any token is replaced.
namespace tb {

// Templates longer than this are cut to this many bytes before decoding.
inline constexpr std::size_t kMaxTemplateLength = 8191;

// Decodes the escapes of templ, left to right, after cutting it to
// kMaxTemplateLength bytes:
//   \n \r \t \v \a \b \f   line feed, carriage return, tab, vertical tab,
//                          bell, backspace, form feed
//   \x<hex digits>         the character whose code point is the number
//                          modulo 256 (U+0000 to U+00FF), UTF-8 encoded: one
//                          byte below 128, two bytes from 128 ("\xE9" is é)
//   \0<octal digits>       the same for the digits after the 0, read in
//                          base 8
//   \<any other byte>      that byte (so "\\" gives one backslash)
// A numeric escape reads every digit of its base that follows. Digits that
// take the number past 32 bits are read all the same and the byte is still
// the exact number modulo 256, that is its lowest eight bits: an overflowing
// escape gives the character its last two hexadecimal digits (or last octal
// digits) would give, and "\x100" ends the text like "\x0".
// The text ends at the first zero byte: one written literally in the
// template, or a numeric escape whose number is zero (including "\x" and "\0"
// with no digits after them). A backslash as the last byte is dropped.
std::string DecodeEscapes(std::string_view templ);

}  // namespace tb
