/*
 * Shows a modal stop message, cutting the text to the 1023 bytes that fit the buffer beside its
 * terminator.
 */
#include "host/CrashGuard.h"

#include <cstdio>

#include "platform/desktop/MessageBox.h"

namespace tb {

void ShowStopMessage(const std::string& text) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  desktop::MessageBox(buffer, "Tune Beacon", desktop::MB_ICONHAND | desktop::MB_OK);
}

}  // namespace tb
