#include "tokens/FieldTokens.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "tokens/TokenReplace.h"

namespace tb {

namespace {

constexpr std::string_view kOpeningPair = "<\"";
constexpr std::string_view kClosingPair = "\">";

}  // namespace

void ReplaceFieldTokens(std::string& text, const FieldValueLookup& lookup) {
  // The values being scanned, innermost last: the token each one replaced
  // and where the value ends. An inserted value lies inside the values that
  // were being scanned when it was inserted, so the regions nest.
  std::vector<std::string> enclosingTokens;
  std::vector<std::size_t> enclosingEnds;
  std::size_t pos = 0;
  for (;;) {
    std::size_t start = text.find(kOpeningPair, pos);
    if (start == std::string::npos) return;
    const std::size_t close = text.find(kClosingPair, start);
    if (close == std::string::npos) return;
    const std::size_t end = close + kClosingPair.size();
    if (close <= start + kOpeningPair.size()) {
      pos = end;
      continue;
    }
    const std::string token = text.substr(start, end - start);
    while (!enclosingEnds.empty() && enclosingEnds.back() <= start) {
      enclosingEnds.pop_back();
      enclosingTokens.pop_back();
    }
    if (std::find(enclosingTokens.begin(), enclosingTokens.end(), token) != enclosingTokens.end()) {
      pos = end;
      continue;
    }
    const std::string_view name =
        std::string_view(token).substr(kOpeningPair.size(), close - start - kOpeningPair.size());
    const std::string value = lookup(name);
    // Earlier occurrences of the token are replaced too, which moves both
    // this token's start and the ends of the enclosing values.
    enclosingEnds.push_back(start);
    ReplaceExact(text, token, value, enclosingEnds);
    start = enclosingEnds.back();
    enclosingEnds.pop_back();
    if (value.find(token) != std::string::npos) {
      pos = start + value.size();
    } else {
      pos = start;
      enclosingTokens.push_back(token);
      enclosingEnds.push_back(start + value.size());
    }
  }
}

}  // namespace tb
