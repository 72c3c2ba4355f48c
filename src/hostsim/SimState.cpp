/*
 * Simulates a player in memory, where state 0 is stopped, 1 paused and 2 playing. Time enters
 * through Advance, called directly or by Sync from an attached clock, and moves the position on
 * from track to track through Next and StartTrack.
 */
#include "hostsim/SimState.h"

#include <algorithm>

#include "platform/com/ComError.h"

namespace hostsim {
namespace {

// How long the player plays a track: its length, or a stream's time.
std::int64_t PlayLength(const Track& track) {
  // Widened to 64 bits before multiplying, so a long duration can't overflow.
  return track.duration > 0 ? std::int64_t{track.duration} * 1000 : kStreamPlayMs;
}

}  // namespace

void SimState::StartTrack(std::int32_t index) {
  library.playlistPosition = index;
  library.positionMs = 0;
  if (index < 0 || static_cast<size_t>(index) >= library.tracks.size()) return;
  // Moving to a track while stopped or paused changes the position but counts no play and tells no
  // observer.
  if (library.state != 2) return;
  Track& track = library.tracks[static_cast<size_t>(index)];
  ++track.playCounter;
  track.lastPlayed = library.nowText;
  if (trackObserver_) trackObserver_(TrackStart{.index = index, .atMs = timeMs_});
}

void SimState::Advance(std::chrono::milliseconds elapsed) {
  std::int64_t left = std::max<std::int64_t>(elapsed.count(), 0);
  // With 5000 ms left at 178000 of a 180-second track, 2000 finish it, Next starts the following
  // track and 3000 go to that one.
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
    // Moved on before Next, so that the observer gets the time at which the new track starts.
    timeMs_ += rest;
    Next();
  }
  // Time also passes while nothing plays.
  timeMs_ += left;
}

void SimState::FollowClock(std::function<std::int64_t()> clock) {
  clock_ = std::move(clock);
  // Starting from the clock's present value keeps the first Sync from playing through all the time
  // before it.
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
  // Resuming keeps the position and counts no new play. Otherwise the state must be 2 before
  // StartTrack, or the start would not be counted.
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
    // Stop keeps the playlist position, so a later Play restarts the last track.
    Stop();
    return;
  }
  StartTrack(next);
}

void SimState::Seek(std::int32_t seconds) {
  const Track* track = CurrentTrack();
  const std::int32_t length = track != nullptr ? track->duration : 0;
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  // With duration 0, every seek goes to the start.
  library.positionMs = std::int64_t{std::clamp(seconds, 0, std::max(length, 0))} * 1000;
}

void SimState::SetVolume(std::int32_t volume) { library.volume = std::clamp(volume, 0, 100); }

void SimState::SetRating(std::int32_t index, std::int32_t rating) {
  if (index < 0 || static_cast<size_t>(index) >= library.tracks.size()) {
    throw com::ComError(com::E_UNEXPECTED, "the track is no longer in the library");
  }
  if (rating < 0 || rating > 5) throw com::ComError(com::E_INVALIDARG, "a rating is 0 to 5");
  library.tracks[static_cast<size_t>(index)].rating = rating;
}

void SimState::SetPlaylistPosition(std::int32_t position) {
  // Both -1 and the count are accepted and leave no track current; if the player is playing, the
  // next Advance with time to spend stops it.
  if (position < -1 || position > static_cast<std::int32_t>(library.tracks.size())) {
    throw com::ComError(com::E_INVALIDARG, "no such playlist position");
  }
  StartTrack(position);
}

void SimState::Previous() { StartTrack(library.playlistPosition > 0 ? library.playlistPosition - 1 : 0); }

}  // namespace hostsim
