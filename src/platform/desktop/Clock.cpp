/*
 * Reads time through the backend in use, so a new backend also brings its own clock.
 */
#include "platform/desktop/Clock.h"

#include "platform/desktop/Desktop.h"

namespace desktop {

Millis Now() { return Desktop::Instance().CurrentBackend().Now(); }

std::time_t Time() { return Desktop::Instance().CurrentBackend().WallClock(); }

std::time_t Backend::WallClock() const { return std::time(nullptr); }

std::uint32_t GetTickCount() { return static_cast<std::uint32_t>(Now()); }

void Sleep(Millis duration) {
  Backend& backend = Desktop::Instance().CurrentBackend();
  const Millis end = backend.Now() + duration;
  while (backend.Now() < end) backend.WaitUntil(end);
}

}  // namespace desktop
