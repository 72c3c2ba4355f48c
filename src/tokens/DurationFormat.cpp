#include "tokens/DurationFormat.h"

#include <cstdio>

namespace tb {

std::string FormatDuration(std::int32_t seconds) {
  // Widened first, so that the magnitude of the most negative value fits.
  long long v = seconds;
  const char* sign = "";
  if (v < 0) {
    sign = "-";
    v = -v;
  }
  char buffer[48];
  if (v > 3600) {
    std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld:%02lld", sign, v / 3600, v % 3600 / 60, v % 60);
  } else {
    std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld", sign, v / 60, v % 60);
  }
  return buffer;
}

}  // namespace tb
