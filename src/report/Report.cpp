/*
 * Formats message text and shows it in modal boxes, and for a fatal error throws once the box is
 * closed.
 */
#include "report/Report.h"

#include <cstdarg>
#include <cstdio>

#include "platform/desktop/MessageBox.h"

namespace tb {

std::string FormatMessage(const char* format, ...) {
  char buffer[kMessageBufferSize];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // Text that is too long gives n at or above the buffer size and is kept, cut short; only a
  // formatting error, a negative n, gives an empty string.
  return n < 0 ? std::string() : std::string(buffer);
}

void ShowWarning(const std::string& text) {
  desktop::MessageBox(text, kMessageTitle, desktop::MB_OK | desktop::MB_ICONEXCLAMATION);
}

void ShowStop(const std::string& text) {
  desktop::MessageBox(text, kMessageTitle, desktop::MB_OK | desktop::MB_ICONSTOP);
}

void FatalError(const std::string& text) {
  ShowStop(text);
  throw FatalAbort(text);
}

}  // namespace tb
