#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "hostsim/Library.h"
#include "hostsim/Model.h"
#include "platform/com/Dispatch.h"
#include "platform/com/HResult.h"

// The substitute host's model (Model.h): the library its objects answer
// from, played on a clock. Every object the host hands out refers to it, so
// a change made through one object (a seek, a rating) is seen through all of
// them.
namespace hostsim {

// A track that began to play: its playlist index and the player's time then.
struct TrackStart {
  std::int32_t index = 0;
  std::int64_t atMs = 0;
};

class SimState final : public Model {
 public:
  explicit SimState(Library music) : library(std::move(music)) {}

  Library library;

  const Library& Music() const override { return library; }
  // Makes index current from its beginning. While playing, that counts a
  // play and the track's last-played text becomes the library's nowText.
  void StartTrack(std::int32_t index);

  // Lets playing time pass: the position moves on while the state is
  // playing, and at the end of a track the next one starts (the player
  // stops after the last). A track without a length (no Duration, or 0 or
  // less) is a stream: it plays for kStreamPlayMs, then the next one starts.
  void Advance(std::chrono::milliseconds elapsed);

  // Makes the player follow a clock that gives milliseconds and never goes
  // back: each call an object answers first plays the time that passed on
  // it since the last call (Sync), so the position the plug-in reads is the
  // clock's. Time before this call does not count.
  void FollowClock(std::function<std::int64_t()> clock);
  // Plays the time that passed on the followed clock; nothing without one.
  void Sync() override;
  std::int64_t PositionMs() override { return library.positionMs; }
  // The player's time: the followed clock's at the last Sync, or the sum of
  // every Advance.
  std::int64_t Time() const { return timeMs_; }
  // The milliseconds until the current track ends (a stream's after
  // kStreamPlayMs), while one plays; nothing when stopped, paused or without
  // a current track.
  std::optional<std::int64_t> TimeToTrackEnd() const;

  // Called each time a track starts to play (by time passing or by a
  // command), at the player's time it started.
  void OnTrackStart(std::function<void(const TrackStart&)> observer) { trackObserver_ = std::move(observer); }

  // The player's commands. A seek is clamped to the current track, a
  // volume to 0 to 100; a rating outside 0 to 5 raises E_INVALIDARG, and so
  // does a playlist position outside -1 to the count (a position in it
  // becomes current and starts from its beginning).
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Next() override;
  void Previous() override;
  void Seek(std::int32_t seconds) override;
  void SetVolume(std::int32_t volume) override;
  void SetMute(bool mute) override { library.mute = mute; }
  void SetRating(std::int32_t index, std::int32_t rating) override;
  void SetPlaylistPosition(std::int32_t position) override;

 private:
  std::function<std::int64_t()> clock_;
  std::int64_t timeMs_ = 0;
  std::function<void(const TrackStart&)> trackObserver_;
};

}  // namespace hostsim
