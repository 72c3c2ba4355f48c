/*
 * Keeps the timers in an unsorted vector and scans it for the one due first. Taking a due timer
 * moves its due time on and hands out a copy, so the caller can run the procedure even if that
 * kills the timer or sets others. The clock is never read here: callers pass the time in.
 */
#include "platform/desktop/TimerList.h"

#include <algorithm>

namespace desktop {

void TimerList::Set(HWND hwnd, std::uintptr_t id, Millis elapse, Millis now, TimerProc proc) {
  // Removing the old entry keeps (hwnd, id) unique, which lets the searches stop at the first
  // match. A reset timer also gets a new order number and so goes last in a tie.
  Kill(hwnd, id);
  timers_.push_back({hwnd, id, elapse, now + elapse, std::move(proc), ++lastOrder_});
}

bool TimerList::Kill(HWND hwnd, std::uintptr_t id) {
  const auto it = std::find_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

void TimerList::KillAllOf(HWND hwnd) {
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
      timers_.end());
}

std::optional<Millis> TimerList::NextDue() const {
  if (timers_.empty()) return std::nullopt;
  return std::min_element(timers_.begin(), timers_.end(),
                          [](const Timer& a, const Timer& b) { return a.due < b.due; })
      ->due;
}

std::vector<Timer>::const_iterator TimerList::FirstDue(HWND hwnd, Millis now) const {
  auto first = timers_.cend();
  for (auto it = timers_.cbegin(); it != timers_.cend(); ++it) {
    if (it->due > now || (hwnd != kNoWindow && it->hwnd != hwnd)) continue;
    // With timers due at 30 and 20 at time 40, the one due at 20 wins; if both were due at 20, the
    // lower order number does.
    if (first == timers_.cend() || it->due < first->due ||
        (it->due == first->due && it->order < first->order)) {
      first = it;
    }
  }
  return first;
}

std::optional<Timer> TimerList::TakeDue(Millis now) { return TakeDueOf(kNoWindow, now); }

std::optional<Timer> TimerList::TakeDueOf(HWND hwnd, Millis now) {
  const auto found = FirstDue(hwnd, now);
  if (found == timers_.cend()) return std::nullopt;
  // FirstDue is const, so its position is turned into a mutable iterator for the reschedule.
  const auto first = timers_.begin() + (found - timers_.cbegin());
  // Counted from now, not from the old due time: a period of 10 due at 100 but taken at 135 is
  // next due at 145.
  first->due = now + first->elapse;
  return *first;
}

std::optional<Timer> TimerList::DueOf(HWND hwnd, Millis now) const {
  const auto first = FirstDue(hwnd, now);
  if (first == timers_.cend()) return std::nullopt;
  return *first;
}

std::optional<Millis> TimerList::NextDueOf(HWND hwnd) const {
  std::optional<Millis> next;
  for (const Timer& t : timers_) {
    // Here kNoWindow is not a wildcard as it is in FirstDue.
    if (t.hwnd == hwnd && (!next || t.due < *next)) next = t.due;
  }
  return next;
}

const TimerProc* TimerList::ProcOf(HWND hwnd, std::uintptr_t id) const {
  const auto it = std::find_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  // Points into the vector, so it holds only until a timer is set or killed.
  return it == timers_.end() ? nullptr : &it->proc;
}

bool TimerList::Exists(HWND hwnd, std::uintptr_t id) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

}  // namespace desktop
