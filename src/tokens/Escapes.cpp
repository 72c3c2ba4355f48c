#include "tokens/Escapes.h"

#include <array>
#include <cstdint>

#include "platform/text/Utf.h"

namespace tb {

namespace {

// The letter escapes and the control characters they stand for.
struct LetterEscape {
  char letter;
  char value;
};

constexpr std::array<LetterEscape, 7> kLetterEscapes{{
    {'n', '\n'},
    {'r', '\r'},
    {'t', '\t'},
    {'v', '\v'},
    {'a', '\a'},
    {'b', '\b'},
    {'f', '\f'},
}};

// The value of c as a digit of base (8 or 16), or -1.
int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value < base ? value : -1;
}

// Reads the digits of base at text[pos...], advancing pos past them, and
// returns the number modulo 256. The arithmetic wraps at 32 bits, which
// keeps the lowest eight bits exact whatever the number of digits.
char32_t ReadNumber(std::string_view text, std::size_t& pos, int base) {
  std::uint32_t number = 0;
  while (pos < text.size()) {
    const int digit = DigitValue(text[pos], base);
    if (digit < 0) break;
    number = number * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    ++pos;
  }
  return static_cast<char32_t>(number & 0xFFU);
}

}  // namespace

std::string DecodeEscapes(std::string_view templ) {
  const std::string_view text = templ.substr(0, kMaxTemplateLength);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    char c = text[pos++];
    if (c == '\\') {
      if (pos == text.size()) break;
      c = text[pos++];
      if (c == 'x' || c == '0') {
        // The number is a character of the first 256 code points, which
        // the text carries UTF-8 encoded like every other character.
        const char32_t code = ReadNumber(text, pos, c == 'x' ? 16 : 8);
        if (code == 0) break;
        text::AppendUtf8(out, code);
        continue;
      } else {
        for (const LetterEscape& e : kLetterEscapes) {
          if (e.letter == c) {
            c = e.value;
            break;
          }
        }
      }
    }
    if (c == '\0') break;
    out.push_back(c);
  }
  return out;
}

}  // namespace tb
