#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The replacement loops every token step uses.
namespace tb {

// Replaces every occurrence of token in text with value, ignoring the case
// of ASCII letters (so "<name>" and "<NAME>" match "<Name>"). Folding never
// changes a byte's position, so offsets found while matching are offsets in
// text. The search for the next occurrence continues after the inserted
// value: a value is inserted as it is and never searched again for the same
// token. Returns the number of occurrences replaced; an empty token replaces
// nothing.
std::size_t ReplaceNoCase(std::string& text, std::string_view token, std::string_view value);

// Whether text holds token, ignoring the case of ASCII letters as
// ReplaceNoCase matches; an empty token is never held.
bool ContainsNoCase(std::string_view text, std::string_view token);

// Replaces every occurrence of token in text with value, matching case
// exactly; like ReplaceNoCase, the search continues after each inserted
// value. Each position in tracked is moved along with the byte it points at;
// a position at the start of an occurrence ends up at the start of its value,
// and one inside an occurrence at the end of its value. Returns the number of
// occurrences replaced; an empty token replaces nothing.
std::size_t ReplaceExact(std::string& text, std::string_view token, std::string_view value,
                         std::span<std::size_t> tracked);

}  // namespace tb
