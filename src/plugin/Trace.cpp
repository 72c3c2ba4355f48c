/*
 * Formats a message into a fixed buffer and prints it to stderr when tracing is on.
 */
#include "plugin/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace tb {

bool TraceEnabled() { return std::getenv("TUNEBEACON_DEBUG") != nullptr; }

void Trace(const char* format, ...) {
  if (!TraceEnabled()) return;
  // vsnprintf cuts longer messages to 1023 characters.
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fprintf(stderr, "tunebeacon: %s\n", line);
}

}  // namespace tb
