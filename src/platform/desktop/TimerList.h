#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/desktop/Types.h"
#include "platform/desktop/WindowProc.h"

// The desktop's timers. A timer is named by its window and id; it is due
// every elapse milliseconds after it was set, and after each tick the next
// one is due elapse milliseconds after the tick was delivered, so a slow
// handler delays the timer instead of piling up ticks.
namespace desktop {

struct Timer {
  HWND hwnd = kNoWindow;
  std::uintptr_t id = 0;
  Millis elapse = 0;
  Millis due = 0;
  TimerProc proc;
  std::uint64_t order = 0;
};

class TimerList {
 public:
  // Sets or resets the timer (hwnd, id).
  void Set(HWND hwnd, std::uintptr_t id, Millis elapse, Millis now, TimerProc proc);
  bool Kill(HWND hwnd, std::uintptr_t id);
  void KillAllOf(HWND hwnd);

  // The earliest due time of any timer.
  std::optional<Millis> NextDue() const;

  // The timer due at or before now that is due first (set first on a tie),
  // rescheduled from now; the copy returned is what to deliver.
  std::optional<Timer> TakeDue(Millis now);

  void Clear() { timers_.clear(); }

 private:
  std::vector<Timer> timers_;
  std::uint64_t lastOrder_ = 0;
};

}  // namespace desktop
