#pragma once

#include <span>
#include <string_view>

// Suggestions for misspelt names.
namespace tb {

// The candidate closest to word by edit distance (insertions, deletions and
// substitutions, without regard to ASCII case), the first of equally close
// ones; empty when there are no candidates.
std::string_view NearestName(std::string_view word, std::span<const std::string_view> candidates);

}  // namespace tb
