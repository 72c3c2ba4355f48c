/*
 * Cuts a usage text before its first empty line, keeping the last line feed.
 */
#include "CommandLine.h"

namespace apps {

std::string_view UsageLines(std::string_view usage) {
  const std::size_t blank = usage.find("\n\n");
  return blank == std::string_view::npos ? usage : usage.substr(0, blank + 1);
}

}  // namespace apps
