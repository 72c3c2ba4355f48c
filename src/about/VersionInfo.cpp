/*
 * Finds embedded version values by scanning the generated text line by line; VersionString first
 * puts the block prefix before a bare entry name.
 */
#include "about/VersionInfo.h"

#include "about/VersionData.h"

namespace tb {

std::string QueryVersionValue(std::string_view path) {
  std::string_view data(kVersionData);
  while (!data.empty()) {
    const size_t end = data.find('\n');
    const std::string_view line = data.substr(0, end);
    const size_t eq = line.find('=');
    // The first '=' ends the path, so a value may itself contain '='; the first matching line
    // wins.
    if (eq != std::string_view::npos && line.substr(0, eq) == path) return std::string(line.substr(eq + 1));
    if (end == std::string_view::npos) break;
    data.remove_prefix(end + 1);
  }
  return std::string();
}

std::string VersionString(std::string_view name) {
  std::string path(kVersionBlock);
  path += name;
  return QueryVersionValue(path);
}

}  // namespace tb
