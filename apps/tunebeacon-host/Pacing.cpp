#include "Pacing.h"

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

}  // namespace

void RunPaced(desktop::SimBackend& sim, std::optional<desktop::Millis> end, std::optional<double> speed,
              const std::function<bool()>& finished) {
  const auto realStart = std::chrono::steady_clock::now();
  const desktop::Millis virtualStart = desktop::Now();
  if (speed) {
    sim.OnClockMoved([realStart, virtualStart, perMs = *speed](desktop::Millis now) {
      const double realMs = static_cast<double>(now - virtualStart) / perMs;
      std::this_thread::sleep_until(realStart + std::chrono::duration<double, std::milli>(realMs));
    });
  }
  struct Unpace {
    desktop::SimBackend& sim;
    ~Unpace() { sim.OnClockMoved(nullptr); }
  } unpace{sim};
  const desktop::Millis slice = SliceFor(speed);
  while ((!end || desktop::Now() < *end) && !finished()) {
    const desktop::Millis step = end ? std::min(slice, *end - desktop::Now()) : slice;
    desktop::RunFor(step);
  }
}

}  // namespace tbhost
