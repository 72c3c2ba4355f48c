#pragma once

#include <string_view>

namespace tb {

// Whether the whole text matches the pattern: '*' matches any run of
// characters (also none), '?' any one character, every other character
// itself. Both are compared as given; the callers lower-case them.
bool MatchWildcard(std::string_view pattern, std::string_view text);

}  // namespace tb
