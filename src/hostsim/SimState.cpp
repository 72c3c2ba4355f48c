#include "hostsim/SimState.h"

namespace hostsim {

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
}

void SimState::Advance(std::chrono::milliseconds elapsed) {
  std::int64_t left = elapsed.count();
  while (left > 0 && library.state == 2) {
    const Track* track = CurrentTrack();
    if (track == nullptr) {
      Stop();
      return;
    }
    const std::int64_t length = std::int64_t{track->duration} * 1000;
    if (length <= 0 || library.positionMs + left < length) {
      library.positionMs += left;
      return;
    }
    left -= length - library.positionMs;
    Next();
  }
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
