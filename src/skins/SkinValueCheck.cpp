/*
 * Judges a written value with strict tests of its own and, where it finds fault, quotes what the
 * readers' lenient parsers make of the same text. CheckSkinValue picks the check by the key's
 * type, and each check returns either nothing or a single problem. Syntax is tested before range,
 * so a malformed integer or number is reported as an error and its range is not mentioned.
 */
#include "skins/SkinValueCheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/AsciiCase.h"
#include "settings/Colour.h"
#include "settings/ValueSyntax.h"
#include "skins/ActionTable.h"
#include "skins/NearestName.h"

namespace tb {
namespace {

// Empty text must fail here, as all_of accepts an empty range: a lone "-" leaves no digits and
// would otherwise pass as an integer.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The exact value of an optional minus sign and digits, saturated far
// outside 32 bits so that it can be compared with any range.
std::int64_t WideInteger(std::string_view text) {
  // The text must not be empty and must hold only digits after the sign. CheckInteger makes sure
  // of both before calling.
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  constexpr std::int64_t kCap = std::int64_t{1} << 40;
  std::int64_t value = 0;
  // Capping at every step keeps the product within 64 bits: the largest is 2^40 * 10 + 9, about
  // 1.1e13. A number of thirty nines ends as 1099511627776.
  for (const char c : text) value = std::min(value * 10 + (c - '0'), kCap);
  return negative ? -value : value;
}

std::string RangeText(const SkinRange& range) {
  return std::to_string(range.low) + " to " + std::to_string(range.high);
}

SkinProblem Problem(SkinProblemLevel level, std::string message) { return {0, level, std::move(message)}; }

std::optional<SkinProblem> CheckInteger(const SkinKey& key, std::string_view value) {
  // Only one minus sign is taken off, so "--5" leaves "-5" and fails the digit test, as does "+5".
  const std::string_view digits = value.front() == '-' ? value.substr(1) : value;
  const std::int32_t read = ParseIntText(value);
  if (!IsDigits(digits)) {
    return Problem(SkinProblemLevel::kError, std::string(key.name) + ": '" + std::string(value) +
                                                 "' is not an integer (read as " + std::to_string(read) + ")");
  }
  // The range is tested on the exact value because read has only 32 bits and cannot hold a number
  // such as 4294967297. The message then quotes read after BringIntoRange, which is what Integer
  // returns.
  const std::int64_t exact = WideInteger(value);
  if (exact < key.range.low || exact > key.range.high) {
    return Problem(SkinProblemLevel::kWarning, std::string(key.name) + "=" + std::string(value) + " is outside " +
                                                   RangeText(key.range) + " (read as " +
                                                   std::to_string(BringIntoRange(key, read)) + ")");
  }
  return std::nullopt;
}

std::optional<SkinProblem> CheckNumber(const SkinKey& key, std::string_view value) {
  std::string_view text = value;
  // std::from_chars accepts a leading minus but no plus, so the plus is dropped first.
  if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
  double exact = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exact);
  const float read = BringIntoRange(key, ParseFloatText(value));
  // Three cases fail here: text with no number or one beyond a double, leftover characters
  // ("1.5px" stops at the p), and "inf" or "nan", which from_chars accepts.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(exact)) {
    return Problem(SkinProblemLevel::kError, std::string(key.name) + ": '" + std::string(value) +
                                                 "' is not a number (read as " + std::to_string(read) + ")");
  }
  // This compares the parsed double, because read has already been brought into the range and
  // would hide the excess.
  if (exact < key.range.low || exact > key.range.high) {
    return Problem(SkinProblemLevel::kWarning, std::string(key.name) + "=" + std::string(value) + " is outside " +
                                                   RangeText(key.range) + " (read as " + std::to_string(read) + ")");
  }
  return std::nullopt;
}

std::optional<SkinProblem> CheckBoolean(const SkinKey& key, std::string_view value) {
  static constexpr std::array<std::string_view, 6> kWords{"true", "false", "yes", "no", "enabled", "disabled"};
  const bool word = std::any_of(kWords.begin(), kWords.end(),
                                [value](std::string_view known) { return text::EqualsNoCase(value, known); });
  // Whole numbers pass as well as the words, with or without a minus sign: "1", "0" and "-1" give
  // no warning.
  const std::string_view digits = value.front() == '-' ? value.substr(1) : value;
  if (word || IsDigits(digits)) return std::nullopt;
  return Problem(SkinProblemLevel::kWarning, std::string(key.name) + ": '" + std::string(value) +
                                                 "' is not a boolean word (read as " +
                                                 (ParseBoolText(value) ? "True" : "False") + ")");
}

std::optional<SkinProblem> CheckColour(const SkinKey& key, std::string_view value) {
  if (IsColourText(value)) return std::nullopt;
  const Colour read = ParseColour(value);
  // The first character only chooses the wording: "grey" is reported as "not a colour name", a
  // value starting with a digit as "not a colour".
  const bool word = (value.front() >= 'a' && value.front() <= 'z') || (value.front() >= 'A' && value.front() <= 'Z');
  std::string reading = read == NoColour ? "no colour" : read == 0 ? "black" : std::to_string(read);
  return Problem(SkinProblemLevel::kError, std::string(key.name) + ": '" + std::string(value) + "' is not a colour" +
                                               (word ? " name" : "") + " (read as " + reading + ")");
}

std::optional<SkinProblem> CheckAction(const SkinKey& key, std::string_view value) {
  std::vector<std::string_view> names;
  for (const ActionEntry& action : ActionTable()) {
    // Rows without a name are neither matched nor offered as a suggestion.
    if (action.name.empty()) continue;
    if (text::EqualsNoCase(action.name, value)) return std::nullopt;
    names.push_back(action.name);
  }
  return Problem(SkinProblemLevel::kError, std::string(key.name) + ": unknown action '" + std::string(value) +
                                               "' (did you mean '" + std::string(NearestName(value, names)) +
                                               "'?): a click closes the popup");
}

}  // namespace

std::optional<SkinProblem> CheckSkinValue(const SkinKey& key, std::string_view value) {
  // This test must stay ahead of the switch, since several checks call value.front(), which is
  // undefined on an empty view.
  if (value.empty()) return std::nullopt;
  switch (key.type) {
    case SkinKeyType::kInteger: return CheckInteger(key, value);
    case SkinKeyType::kNumber: return CheckNumber(key, value);
    case SkinKeyType::kBoolean: return CheckBoolean(key, value);
    case SkinKeyType::kColour: return CheckColour(key, value);
    case SkinKeyType::kAction: return CheckAction(key, value);
    default: return std::nullopt;
  }
}

}  // namespace tb
