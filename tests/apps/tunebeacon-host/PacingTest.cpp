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
  void SetUp() override { desktop::Reset(); }
  void TearDown() override { desktop::Reset(); }
};

TEST_F(PacingTest, AtFullSpeedTheClockRunsToTheEndWithEveryTick) {
  desktop::CreateParams params;
  params.className = "MJFrame";
  const desktop::HWND window = desktop::CreateWindowEx(params);
  int ticks = 0;
  desktop::SetTimer(window, 1, 333,
                    [&](desktop::HWND, desktop::UINT, std::uintptr_t, std::uint32_t) { ++ticks; });
  tbhost::RunPaced(10000, std::nullopt, [] { return false; });
  EXPECT_EQ(desktop::Now(), 10000u);
  EXPECT_EQ(ticks, 30);
}

TEST_F(PacingTest, FinishedEndsTheRunWithinASlice) {
  tbhost::RunPaced(std::nullopt, std::nullopt, [] { return desktop::Now() >= 2500; });
  EXPECT_GE(desktop::Now(), 2500u);
  EXPECT_LE(desktop::Now(), 3500u);
}

// Sleeping never ends early, so a paced run takes at least its virtual time
// divided by the speed (and a slow machine only makes it longer).
TEST_F(PacingTest, ASpeedHoldsTheVirtualClockToTheRealOne) {
  const auto start = std::chrono::steady_clock::now();
  tbhost::RunPaced(1000, 50.0, [] { return false; });
  EXPECT_EQ(desktop::Now(), 1000u);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

}  // namespace
