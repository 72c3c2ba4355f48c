#include "PlayerTimer.h"

#include <algorithm>

#include "platform/desktop/Clock.h"
#include "platform/desktop/Timer.h"

namespace tbhost {
namespace {

// The host window's timer for the player; the window has no other.
constexpr std::uintptr_t kPlayerTimerId = 1;
// How long the player waits before looking again while no track end is due.
constexpr std::int64_t kIdleLook = 1000;

}  // namespace

PlayerTimer::PlayerTimer(hostsim::Host& host, desktop::HWND window, TrackObserver onTrack)
    : host_(host), window_(window), onTrack_(std::move(onTrack)) {
  host_.FollowClock([] { return static_cast<std::int64_t>(desktop::Now()); });
  host_.OnTrackStart([this](const hostsim::TrackStart& start) {
    if (onTrack_) onTrack_(start);
    Arm();
  });
  Arm();
}

PlayerTimer::~PlayerTimer() {
  desktop::KillTimer(window_, kPlayerTimerId);
  host_.OnTrackStart(nullptr);
  host_.Sync();
  host_.FollowClock(nullptr);
}

bool PlayerTimer::Playing() {
  host_.Sync();
  return host_.GetLibrary().state == 2;
}

void PlayerTimer::Arm() {
  const std::int64_t wait = std::max<std::int64_t>(host_.TimeToTrackEnd().value_or(kIdleLook), 1);
  desktop::SetTimer(window_, kPlayerTimerId, static_cast<desktop::Millis>(wait),
                    [this](desktop::HWND, desktop::UINT, std::uintptr_t, std::uint32_t) { Tick(); });
}

void PlayerTimer::Tick() {
  host_.Sync();
  Arm();
}

}  // namespace tbhost
