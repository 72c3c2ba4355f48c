#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace tb {

// Splits a text at any of a set of separator characters. Runs of separators
// never give empty fields, and nothing else is trimmed: splitting "mp3, wma"
// at ',' gives "mp3" and " wma".
class CTokenizer {
 public:
  CTokenizer(std::string_view text, std::string_view separators);

  // The next field in out and true, or false when no field is left (and from
  // then on).
  bool Next(std::string& out);

 private:
  bool IsSeparator(char c) const { return separators_[static_cast<unsigned char>(c)]; }

  std::string text_;
  std::bitset<256> separators_;
  size_t position_ = 0;
};

}  // namespace tb
