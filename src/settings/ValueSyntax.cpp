#include "settings/ValueSyntax.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/text/AsciiCase.h"

namespace tb {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Windows' text-to-number conversions skip leading white space; values from
// INI files are already trimmed, but callers also pass text from elsewhere.
std::string_view SkipSpace(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

}  // namespace

int32_t ParseIntText(std::string_view text) {
  text = SkipSpace(text);
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  int64_t value = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (const char c : text) {
    if (!IsDigit(c)) break;
    value = std::min(value * 10 + (c - '0'), kLimit);
  }
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

float ParseFloatText(std::string_view text) {
  text = SkipSpace(text);
  // from_chars does not take a leading plus sign, which strtod does.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::invalid_argument) return 0.0F;
  if (result.ec == std::errc::result_out_of_range) {
    // Only the magnitude is lost; the sign is still in the text.
    return text.front() == '-' ? std::numeric_limits<float>::lowest() : std::numeric_limits<float>::max();
  }
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    return value < 0 ? std::numeric_limits<float>::lowest() : std::numeric_limits<float>::max();
  }
  return static_cast<float>(value);
}

bool ParseBoolText(std::string_view text) {
  if (text.size() == 1) {
    const char c = text::ToLowerAscii(text.front());
    return c == 'e' || c == 't' || c == 'y' || (c >= '1' && c <= '9');
  }
  static constexpr std::array<std::string_view, 3> kTrueWords{"yes", "true", "enabled"};
  for (const auto word : kTrueWords) {
    if (text::EqualsNoCase(text, word)) return true;
  }
  return ParseIntText(text) > 0;
}

}  // namespace tb
