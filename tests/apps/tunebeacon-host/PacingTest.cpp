#include <gtest/gtest.h>

#include <chrono>

#include "Pacing.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Timer.h"
#include "platform/desktop/Window.h"

namespace {

class PacingTest : public ::testing::Test {
 protected:
  void SetUp() override { sim_ = &desktop::Reset(); }
  void TearDown() override { desktop::Reset(); }

  desktop::SimBackend* sim_ = nullptr;
};

TEST_F(PacingTest, AtFullSpeedTheClockRunsToTheEndWithEveryTick) {
  desktop::CreateParams params;
  params.className = "MJFrame";
  const desktop::HWND window = desktop::CreateWindowEx(params);
  int ticks = 0;
  desktop::SetTimer(window, 1, 333,
                    [&](desktop::HWND, desktop::UINT, std::uintptr_t, std::uint32_t) { ++ticks; });
  tbhost::RunPaced(*sim_, 10000, std::nullopt, [] { return false; });
  EXPECT_EQ(desktop::Now(), 10000u);
  EXPECT_EQ(ticks, 30);
}

TEST_F(PacingTest, FinishedEndsTheRunWithinASlice) {
  tbhost::RunPaced(*sim_, std::nullopt, std::nullopt, [] { return desktop::Now() >= 2500; });
  EXPECT_GE(desktop::Now(), 2500u);
  EXPECT_LE(desktop::Now(), 3500u);
}

// Sleeping never ends early, so a paced run takes at least its virtual time
// divided by the speed (and a slow machine only makes it longer).
TEST_F(PacingTest, ASpeedHoldsTheVirtualClockToTheRealOne) {
  const auto start = std::chrono::steady_clock::now();
  tbhost::RunPaced(*sim_, 1000, 50.0, [] { return false; });
  EXPECT_EQ(desktop::Now(), 1000u);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

// A sleep inside a timer's work (an animation's frames) is paced too, not
// caught up after it: the work ends at virtual 300 ms (the timer at 10, then
// 290 ms of sleeps), 60 ms of real time after the start at speed 5, less the
// rounding of where the first frame starts, while the work runs. Unpaced the
// sleeps pass at once. Measured from the start, so a machine too busy to run
// the timer on time only makes it longer.
TEST_F(PacingTest, TheSleepsOfTheWorkInATickArePaced) {
  desktop::CreateParams params;
  params.className = "MJFrame";
  const desktop::HWND window = desktop::CreateWindowEx(params);
  std::chrono::steady_clock::duration worked{};
  const auto start = std::chrono::steady_clock::now();
  desktop::SetTimer(window, 1, 10, [&](desktop::HWND hwnd, desktop::UINT, std::uintptr_t id, std::uint32_t) {
    desktop::KillTimer(hwnd, id);
    for (int frame = 0; frame < 29; ++frame) desktop::Sleep(10);
    worked = std::chrono::steady_clock::now() - start;
  });
  tbhost::RunPaced(*sim_, 400, 5.0, [] { return false; });
  EXPECT_GE(worked, std::chrono::milliseconds(50));
}

}  // namespace
