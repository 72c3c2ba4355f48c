/*
 * Finds the closest candidate by computing the edit distance from the word to each in turn and
 * keeping the smallest.
 */
#include "skins/NearestName.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/text/AsciiCase.h"

namespace tb {
namespace {

// Keeps a single row of the distance table: row[j] is the cost of turning the first i characters
// of a into the first j of b. Swapped letters count as two substitutions, so "Widht" is 2 away
// from "Width".
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before row[j] is overwritten, because the next column needs it as its diagonal.
      const std::size_t above = row[j];
      const bool same = text::ToLowerAscii(a[i - 1]) == text::ToLowerAscii(b[j - 1]);
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string_view NearestName(std::string_view word, std::span<const std::string_view> candidates) {
  std::string_view best;
  std::size_t bestDistance = 0;
  for (const std::string_view candidate : candidates) {
    const std::size_t distance = EditDistance(word, candidate);
    // The strict comparison keeps the earlier of two equally close candidates. The result is a
    // view of the candidate's characters, so it must not outlive them.
    if (best.empty() || distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace tb
