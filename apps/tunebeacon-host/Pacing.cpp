#include "Pacing.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/desktop/Clock.h"
#include "platform/desktop/Message.h"

namespace tbhost {
namespace {

// A slice is about this much real time at the chosen speed, and between
// these bounds of virtual time.
constexpr double kSliceRealMs = 20;
constexpr desktop::Millis kShortestSlice = 10;
constexpr desktop::Millis kLongestSlice = 1000;

desktop::Millis SliceFor(std::optional<double> speed) {
  if (!speed) return kLongestSlice;
  const double slice = std::clamp(*speed * kSliceRealMs, static_cast<double>(kShortestSlice),
                                  static_cast<double>(kLongestSlice));
  return static_cast<desktop::Millis>(slice);
}

// Waits until the real time until, handling the outside descriptor as it
// becomes readable; returns early once the wait is interrupted.
void WaitUntil(std::chrono::steady_clock::time_point until, const OutsideWait& outside) {
  if (outside.descriptor < 0) {
    std::this_thread::sleep_until(until);
    return;
  }
  for (;;) {
    if (outside.interrupted && outside.interrupted()) return;
    const auto left = until - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    pollfd wait{outside.descriptor, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(std::min<std::int64_t>(ms, 1000))) > 0 && outside.ready) outside.ready();
  }
}

}  // namespace

void RunPaced(desktop::SimBackend& sim, std::optional<desktop::Millis> end, std::optional<double> speed,
              const std::function<bool()>& finished, const OutsideWait& outside) {
  const auto realStart = std::chrono::steady_clock::now();
  const desktop::Millis virtualStart = desktop::Now();
  if (speed) {
    sim.OnClockMoved([realStart, virtualStart, perMs = *speed, &outside](desktop::Millis now) {
      const double realMs = static_cast<double>(now - virtualStart) / perMs;
      WaitUntil(realStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double, std::milli>(realMs)),
                outside);
    });
  }
  struct Unpace {
    desktop::SimBackend& sim;
    ~Unpace() { sim.OnClockMoved(nullptr); }
  } unpace{sim};
  // A run that watches the outside is woken by it and by signals, so it
  // needs no short slices to notice either: the loop then wakes only for
  // the desktop's own timers.
  const desktop::Millis slice = outside.descriptor >= 0 ? kLongestSlice : SliceFor(speed);
  while ((!end || desktop::Now() < *end) && !finished()) {
    const desktop::Millis step = end ? std::min(slice, *end - desktop::Now()) : slice;
    desktop::RunFor(step);
  }
}

}  // namespace tbhost
