#pragma once

#include <cstdint>

#include "platform/desktop/Types.h"

// The desktop's clock: virtual on the simulated desktop, where it only moves
// when the loop waits for a timer, when RunFor or Sleep let time pass, or
// when a test advances it.
namespace desktop {

Millis Now();

// Milliseconds since the desktop started, wrapping at 2^32.
std::uint32_t GetTickCount();

// Lets duration pass without delivering any message or timer tick.
void Sleep(Millis duration);

}  // namespace desktop
