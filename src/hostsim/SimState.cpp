#include "hostsim/SimState.h"

#include <algorithm>

namespace hostsim {
namespace {

// How long the player plays a track: its length, or a stream's time.
std::int64_t PlayLength(const Track& track) {
  return track.duration > 0 ? std::int64_t{track.duration} * 1000 : kStreamPlayMs;
}

}  // namespace

std::optional<Fault> SimState::FaultFor(Object object, com::DISPID id, std::uint16_t flags) const {
  const auto it = faults_.find({object, id});
  if (it == faults_.end() || (it->second.kinds & flags) == 0) return std::nullopt;
  return it->second;
}

int SimState::Calls(Object object, com::DISPID id) const {
  const auto it = calls_.find({object, id});
  return it == calls_.end() ? 0 : it->second;
}

int SimState::TotalCalls() const {
  int total = 0;
  for (const auto& [member, count] : calls_) total += count;
  return total;
}

const Track* SimState::CurrentTrack() const {
  const auto position = library.playlistPosition;
  if (position < 0 || static_cast<size_t>(position) >= library.tracks.size()) return nullptr;
  return &library.tracks[static_cast<size_t>(position)];
}

void SimState::StartTrack(std::int32_t index) {
  library.playlistPosition = index;
  library.positionMs = 0;
  if (index < 0 || static_cast<size_t>(index) >= library.tracks.size()) return;
  if (library.state != 2) return;
  Track& track = library.tracks[static_cast<size_t>(index)];
  ++track.playCounter;
  track.lastPlayed = library.nowText;
  if (trackObserver_) trackObserver_(TrackStart{.index = index, .atMs = timeMs_});
}

void SimState::Advance(std::chrono::milliseconds elapsed) {
  std::int64_t left = std::max<std::int64_t>(elapsed.count(), 0);
  while (left > 0 && library.state == 2) {
    const Track* track = CurrentTrack();
    if (track == nullptr) {
      Stop();
      break;
    }
    const std::int64_t length = PlayLength(*track);
    if (library.positionMs + left < length) {
      library.positionMs += left;
      timeMs_ += left;
      return;
    }
    // A position already past the end (a library file may say so) ends the
    // track at once rather than giving time back.
    const std::int64_t rest = std::max<std::int64_t>(length - library.positionMs, 0);
    left -= rest;
    timeMs_ += rest;
    Next();
  }
  timeMs_ += left;
}

void SimState::FollowClock(std::function<std::int64_t()> clock) {
  clock_ = std::move(clock);
  if (clock_) timeMs_ = clock_();
}

void SimState::Sync() {
  if (!clock_) return;
  const std::int64_t now = clock_();
  if (now > timeMs_) Advance(std::chrono::milliseconds(now - timeMs_));
}

std::optional<std::int64_t> SimState::TimeToTrackEnd() const {
  const Track* track = CurrentTrack();
  if (library.state != 2 || track == nullptr) return std::nullopt;
  return std::max<std::int64_t>(PlayLength(*track) - library.positionMs, 0);
}

void SimState::Play() {
  if (library.state == 2) return;
  const bool resume = library.state == 1 && CurrentTrack() != nullptr;
  library.state = 2;
  if (resume) return;
  StartTrack(CurrentTrack() != nullptr ? library.playlistPosition : 0);
}

void SimState::Pause() {
  if (library.state == 2) library.state = 1;
}

void SimState::Stop() {
  library.state = 0;
  library.positionMs = 0;
}

void SimState::Next() {
  const auto next = library.playlistPosition + 1;
  if (next >= static_cast<std::int32_t>(library.tracks.size())) {
    Stop();
    return;
  }
  StartTrack(next);
}

void SimState::Previous() { StartTrack(library.playlistPosition > 0 ? library.playlistPosition - 1 : 0); }

}  // namespace hostsim
