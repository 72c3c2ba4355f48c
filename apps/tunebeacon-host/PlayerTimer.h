#pragma once

#include <cstdint>
#include <functional>

#include "hostsim/Host.h"
#include "platform/desktop/Types.h"

// Plays the substitute host's music on the desktop's clock, as a player's own
// timer would: the player follows the clock (so every position the plug-in
// reads is that of its time), and a timer on the host window wakes it at the
// end of each track, so the next track starts, and is reported, on time even
// while nobody asks the host anything.
namespace tbhost {

class PlayerTimer {
 public:
  using TrackObserver = std::function<void(const hostsim::TrackStart&)>;

  // window is the host's own window, which outlives this object.
  PlayerTimer(hostsim::Host& host, desktop::HWND window, TrackObserver onTrack);
  // Plays the time up to now (reporting no more tracks), then leaves the
  // player on its own again.
  ~PlayerTimer();
  PlayerTimer(const PlayerTimer&) = delete;
  PlayerTimer& operator=(const PlayerTimer&) = delete;

  // Whether the player still plays, as of the clock's time now.
  bool Playing();

 private:
  // Sets the timer for the end of the current track, or for a look a second
  // later while nothing with an end plays (a resumed pause starts no track).
  void Arm();
  void Tick();

  hostsim::Host& host_;
  desktop::HWND window_;
  TrackObserver onTrack_;
};

}  // namespace tbhost
