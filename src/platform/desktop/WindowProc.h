#pragma once

#include <cstdint>
#include <functional>

#include "platform/desktop/Types.h"

// The callables the core dispatches to. A window procedure receives every
// message sent or posted to its window; a timer procedure receives the ticks
// of the timer it was set with.
namespace desktop {

using WindowProc = std::function<LRESULT(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)>;
using TimerProc = std::function<void(HWND hwnd, UINT message, std::uintptr_t id, std::uint32_t time)>;

}  // namespace desktop
