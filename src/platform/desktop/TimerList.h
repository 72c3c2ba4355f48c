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
  // The same among the timers of one window; DueOf only looks.
  std::optional<Timer> TakeDueOf(HWND hwnd, Millis now);
  std::optional<Timer> DueOf(HWND hwnd, Millis now) const;
  // The earliest due time of the window's timers.
  std::optional<Millis> NextDueOf(HWND hwnd) const;
  // The procedure of a timer; null when there is no such timer.
  const TimerProc* ProcOf(HWND hwnd, std::uintptr_t id) const;

  bool Exists(HWND hwnd, std::uintptr_t id) const;
  void Clear() { timers_.clear(); }

 private:
  // The timer due first at or before now (set first on a tie) among those
  // of hwnd, or of every window for kNoWindow.
  std::vector<Timer>::const_iterator FirstDue(HWND hwnd, Millis now) const;

  std::vector<Timer> timers_;
  std::uint64_t lastOrder_ = 0;
};

}  // namespace desktop
