/*
 * Checks that a PlayerTimer moves the simulated player along with the virtual clock, starting the
 * next track when one ends. Each test builds the timer on the fixture's host and window, runs the
 * clock, and then looks at the reported starts or at the library. Tracks are changed through the
 * host's library, which the timer shares.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "PlayerTimer.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Window.h"

namespace {

// The middle track has length 0, which stands for an unknown length.
hostsim::Library ThreeTracks() {
  hostsim::Library lib;
  for (const int seconds : {3, 0, 5}) {
    hostsim::Track t;
    t.duration = seconds;
    lib.tracks.push_back(t);
  }
  lib.state = 2;
  return lib;
}

class PlayerTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop::Reset();
    desktop::CreateParams params;
    params.className = "MJFrame";
    window_ = desktop::CreateWindowEx(params);
  }
  void TearDown() override { desktop::Reset(); }

  hostsim::Host host_{ThreeTracks()};
  desktop::HWND window_{};
  std::vector<std::pair<std::int32_t, std::int64_t>> starts_;
};

TEST_F(PlayerTimerTest, TracksStartOnTimeWhileNobodyAsksTheHost) {
  host_.GetLibrary().tracks[1].duration = 2;
  // Time before the player follows the clock is not played.
  desktop::RunFor(1000);
  tbhost::PlayerTimer player(host_, window_,
                             [&](const hostsim::TrackStart& s) { starts_.emplace_back(s.index, s.atMs); });
  desktop::RunFor(4500);
  // The timer is made at 1000 and the first track lasts 3 seconds, so the next starts at 4000.
  // That one lasts 2 seconds, which puts the last start at 6000.
  EXPECT_EQ(starts_, (std::vector<std::pair<std::int32_t, std::int64_t>>{{1, 4000}}));
  EXPECT_EQ(host_.Calls(hostsim::Object::kPlayback, 1), 0);
  desktop::RunFor(10000);
  EXPECT_EQ(starts_, (std::vector<std::pair<std::int32_t, std::int64_t>>{{1, 4000}, {2, 6000}}));
  EXPECT_FALSE(player.Playing());
  EXPECT_EQ(host_.GetLibrary().playlistPosition, 2);
}

TEST_F(PlayerTimerTest, ATrackWithoutALengthPlaysOn) {
  host_.GetLibrary().playlistPosition = 1;
  tbhost::PlayerTimer player(host_, window_, nullptr);
  desktop::RunFor(60000);
  EXPECT_TRUE(player.Playing());
  EXPECT_EQ(host_.GetLibrary().positionMs, 60000);
}

TEST_F(PlayerTimerTest, APausedPlayerResumedByTheHostEndsItsTrackOnTime) {
  tbhost::PlayerTimer player(host_, window_,
                             [&](const hostsim::TrackStart& s) { starts_.emplace_back(s.index, s.atMs); });
  desktop::RunFor(1000);
  // Sync comes before each change of state, so the time up to now is counted under the old state.
  host_.Sync();
  host_.GetLibrary().state = 1;
  desktop::RunFor(5000);
  host_.Sync();
  host_.GetLibrary().state = 2;
  desktop::RunFor(3000);
  // Two seconds were left of the first track when it resumed at 6000; a
  // resume starts no track, yet the player's own looks find the end.
  ASSERT_EQ(starts_.size(), 1u);
  EXPECT_EQ(starts_[0], (std::pair<std::int32_t, std::int64_t>{1, 8000}));
}

TEST_F(PlayerTimerTest, GoingAwayStopsFollowingTheClock) {
  {
    tbhost::PlayerTimer player(host_, window_, nullptr);
    desktop::RunFor(1000);
  }
  desktop::RunFor(5000);
  host_.Sync();
  // The clock went on to 6000, past the track's 3 seconds, but the position stays where the
  // destroyed timer left it.
  EXPECT_EQ(host_.GetLibrary().positionMs, 1000);
  EXPECT_EQ(host_.GetLibrary().playlistPosition, 0);
}

}  // namespace
