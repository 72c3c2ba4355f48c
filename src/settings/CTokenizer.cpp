/*
 * Walks a copy of the text with a position that only moves forward, testing each character against
 * a bit set.
 */
#include "settings/CTokenizer.h"

namespace tb {

CTokenizer::CTokenizer(std::string_view text, std::string_view separators) : text_(text) {
  // The cast keeps bytes above 127 from becoming negative, and so out-of-range, indexes.
  for (const char c : separators) separators_.set(static_cast<unsigned char>(c));
}

bool CTokenizer::Next(std::string& out) {
  while (position_ < text_.size() && IsSeparator(text_[position_])) ++position_;
  if (position_ >= text_.size()) return false;
  const size_t start = position_;
  while (position_ < text_.size() && !IsSeparator(text_[position_])) ++position_;
  out.assign(text_, start, position_ - start);
  return true;
}

}  // namespace tb
