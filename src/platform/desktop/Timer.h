#pragma once

#include <cstdint>

#include "platform/desktop/Types.h"
#include "platform/desktop/WindowProc.h"

// Window timers on the desktop's clock. A tick calls the timer's procedure
// when it has one and otherwise sends WM_TIMER (wParam: the id, lParam: 0)
// to the window. Ticks are delivered by the message loop only.
namespace desktop {

// The shortest period a timer gets; shorter ones, 0 included, are raised to it.
constexpr Millis kMinimumTimerPeriod = 10;

// Sets or resets the timer (hwnd, id) to tick every elapse milliseconds from
// now. The result is id, or 0 (nothing set) when hwnd is not a live window.
std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, Millis elapse, TimerProc proc = nullptr);

// Stops the timer; a tick not yet delivered is not delivered. False when no
// such timer was set.
bool KillTimer(HWND hwnd, std::uintptr_t id);

}  // namespace desktop
