#pragma once

#include <functional>
#include <string>
#include <string_view>

// Database field tokens: a less-than sign and a double quote, a field name,
// a double quote and a greater-than sign, for any field the host keeps.
namespace tb {

// Gives the value that replaces the field token with this name (the text
// between the two pairs, never empty). It may throw; the scan then ends with
// the text as far as it got.
using FieldValueLookup = std::function<std::string(std::string_view name)>;

// Replaces the field tokens of text, scanning left to right:
// - A token runs from an opening pair to the first closing pair at or after
//   it; the scan stops when either pair is missing.
// - A token with an empty name stays as it is and the scan goes on after it.
// - Otherwise lookup(name) gives the value, and every occurrence of the whole
//   token text (matched exactly) is replaced with it. The scan continues where
//   the token began, so field tokens inside the value are expanded in turn;
//   when the value contains the token's own text the scan continues after the
//   value instead, so the token is replaced once.
// - A token met inside the value of an enclosing token with the same text
//   (two fields whose values name each other) is left as it is, so that such
//   a cycle ends instead of growing the text for ever.
void ReplaceFieldTokens(std::string& text, const FieldValueLookup& lookup);

}  // namespace tb
