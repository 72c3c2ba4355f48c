/*
 * Sets and stops window timers in the desktop's timer list.
 */
#include "platform/desktop/Timer.h"

#include <algorithm>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Window.h"

namespace desktop {

std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, Millis elapse, TimerProc proc) {
  if (!IsWindow(hwnd)) return 0;
  Desktop& desktop = Desktop::Instance();
  // The period is raised before the due time is worked out: elapse 0 set at time 100 is first due
  // at 110.
  desktop.Timers().Set(hwnd, id, std::max(elapse, kMinimumTimerPeriod), desktop.CurrentBackend().Now(),
                       std::move(proc));
  return id;
}

bool KillTimer(HWND hwnd, std::uintptr_t id) { return Desktop::Instance().Timers().Kill(hwnd, id); }

}  // namespace desktop
