#pragma once

#include <span>
#include <string_view>

// The names of the token language, each kind in one table that expansion
// walks in order.
namespace tb {

// A token and the text that replaces it.
struct TokenText {
  std::string_view token;
  std::string_view replacement;
};

// The colour tokens in the order of their codes, 00 to 15: each becomes the
// control character 0x03 followed by the code's two decimal digits, the
// colour codes of chat clients.
std::span<const TokenText> ColourTokens();

}  // namespace tb
