#pragma once

#include <string>
#include <string_view>

// Case rules of the plug-in: only the ASCII letters A-Z and a-z fold; every
// other byte, including each byte of a multi-byte UTF-8 sequence, stays as it
// is. Folding therefore never changes a string's length, and an offset found
// in a folded copy is valid in the original.
namespace text {

constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
constexpr char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string ToLowerAscii(std::string_view s);
std::string ToUpperAscii(std::string_view s);

// Three-way comparison after folding: negative, zero or positive.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);
bool EndsWithNoCase(std::string_view s, std::string_view suffix);

// Position of the first match of needle at or after from, or npos.
size_t FindNoCase(std::string_view haystack, std::string_view needle, size_t from = 0);

// Ordering for std::map and std::set keys that ignores ASCII case.
struct LessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

}  // namespace text
