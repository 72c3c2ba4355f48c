#include "platform/desktop/TimerList.h"

#include <algorithm>

namespace desktop {

void TimerList::Set(HWND hwnd, std::uintptr_t id, Millis elapse, Millis now, TimerProc proc) {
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

std::optional<Timer> TimerList::TakeDue(Millis now) {
  auto first = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->due > now) continue;
    if (first == timers_.end() || it->due < first->due ||
        (it->due == first->due && it->order < first->order)) {
      first = it;
    }
  }
  if (first == timers_.end()) return std::nullopt;
  first->due = now + first->elapse;
  return *first;
}

bool TimerList::Exists(HWND hwnd, std::uintptr_t id) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

}  // namespace desktop
