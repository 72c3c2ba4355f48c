#pragma once

#include <cstdint>

#include "platform/desktop/Types.h"

// The track-change monitor: timer 1 on the control window, every "Poll"
// milliseconds. Each run kills the timer, does its work under the work lock
// and sets the timer again, so runs never overlap; once the terminating flag
// is set a run does nothing and does not set the timer again.
namespace tb {

constexpr std::uintptr_t kPollTimerId = 1;

// Sets timer 1 on the control window with the Poll interval.
void StartPollTimer();

// The timer's procedure.
void PollTimerProc(desktop::HWND hwnd, desktop::UINT message, std::uintptr_t id, std::uint32_t time);

}  // namespace tb
