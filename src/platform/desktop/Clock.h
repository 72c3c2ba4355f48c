#pragma once

#include <cstdint>
#include <ctime>

#include "platform/desktop/Types.h"

// The desktop's clock: virtual on the simulated desktop, where it only moves
// when the loop waits for a timer, when RunFor or Sleep let time pass, or
// when a test advances it.
namespace desktop {

Millis Now();

// Milliseconds since the desktop started, wrapping at 2^32.
std::uint32_t GetTickCount();

// The calendar time now, in seconds since the epoch: the system's on a real
// desktop; on the simulated one a time that a test can set (SimBackend::
// SetLocalTime) and that moves with the virtual clock. localtime_r turns it
// into the local date and time.
std::time_t Time();

// Lets duration pass without delivering any message or timer tick.
void Sleep(Millis duration);

}  // namespace desktop
