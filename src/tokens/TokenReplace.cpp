#include "tokens/TokenReplace.h"

#include <vector>

#include "platform/text/AsciiCase.h"

namespace tb {

namespace {

// The shared loop: find(text, from) gives the next occurrence at or after
// from, or npos; onHit sees each occurrence's position in the original text.
// The result is built in one pass, so each replacement costs the length of
// the text between occurrences, not of the whole text.
template <class Find, class OnHit>
std::size_t ReplaceAll(std::string& text, std::size_t tokenSize, std::string_view value, Find find,
                       OnHit onHit) {
  if (tokenSize == 0) return 0;
  std::size_t hit = find(text, 0);
  if (hit == std::string::npos) return 0;
  std::string out;
  out.reserve(text.size() + value.size());
  std::size_t copied = 0;
  std::size_t count = 0;
  while (hit != std::string::npos) {
    onHit(hit);
    out.append(text, copied, hit - copied);
    out.append(value);
    copied = hit + tokenSize;
    ++count;
    hit = find(text, copied);
  }
  out.append(text, copied, std::string::npos);
  text = std::move(out);
  return count;
}

// text::FindNoCase with a quick scan for the needle's first byte before
// each full comparison: tokens start with '<', which is rare in a text, so
// most positions are skipped without a comparison.
std::size_t FindToken(std::string_view haystack, std::string_view needle, std::size_t from) {
  const char lower = text::ToLowerAscii(needle.front());
  const char upper = text::ToUpperAscii(needle.front());
  for (; from + needle.size() <= haystack.size(); ++from) {
    if (lower == upper) {
      from = haystack.find(lower, from);
      if (from == std::string_view::npos || from + needle.size() > haystack.size()) break;
    } else if (haystack[from] != lower && haystack[from] != upper) {
      continue;
    }
    if (text::EqualsNoCase(haystack.substr(from + 1, needle.size() - 1), needle.substr(1))) return from;
  }
  return std::string_view::npos;
}

}  // namespace

bool ContainsNoCase(std::string_view text, std::string_view token) {
  return !token.empty() && FindToken(text, token, 0) != std::string_view::npos;
}

std::size_t ReplaceNoCase(std::string& text, std::string_view token, std::string_view value) {
  return ReplaceAll(
      text, token.size(), value,
      [token](const std::string& t, std::size_t from) { return FindToken(t, token, from); },
      [](std::size_t) {});
}

std::size_t ReplaceExact(std::string& text, std::string_view token, std::string_view value,
                         std::span<std::size_t> tracked) {
  std::vector<std::size_t> hits;
  const std::size_t count = ReplaceAll(
      text, token.size(), value,
      [token](const std::string& t, std::size_t from) { return t.find(token, from); },
      [&hits](std::size_t hit) { hits.push_back(hit); });
  for (std::size_t& position : tracked) {
    // Each occurrence that starts before the position moves it by the change
    // in length; one that it falls inside first carries it to its end.
    std::size_t before = 0;
    for (const std::size_t hit : hits) {
      if (hit >= position) break;
      ++before;
      if (position < hit + token.size()) position = hit + token.size();
    }
    position = position + before * value.size() - before * token.size();
  }
  return count;
}

}  // namespace tb
