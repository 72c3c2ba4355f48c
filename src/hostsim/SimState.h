#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "hostsim/Library.h"
#include "platform/com/Dispatch.h"
#include "platform/com/HResult.h"

// The shared state behind the substitute host's objects: the library they
// answer from, the faults injected into them and a count of the calls they
// received. Every object the host hands out refers to it, so a change made
// through one object (a seek, a rating) is seen through all of them.
namespace hostsim {

// The kinds of object the host hands out.
enum class Object { kRoot, kPlayback, kPlaylist, kFile, kMixer, kVersion, kFieldInfo, kField };

// What an injected fault does to a member: fail with an HRESULT, or succeed
// with a null value (a null object for members that give objects, a null
// string for members that give strings, VT_EMPTY otherwise).
struct Fault {
  com::HRESULT hr = com::E_FAIL;
  bool nullValue = false;
  // The invoke kinds the fault applies to.
  std::uint16_t kinds = com::DISPATCH_METHOD | com::DISPATCH_PROPERTYGET | com::DISPATCH_PROPERTYPUT;
};

// A track that began to play: its playlist index and the player's time then.
struct TrackStart {
  std::int32_t index = 0;
  std::int64_t atMs = 0;
};

// A command or a value that reached the host through its automation objects,
// as it was sent (before the host brings it into range): kind "playback"
// with the method's name (play, pause, stop, next, previous); "position"
// with the seconds sought; "playlist" with the position made current;
// "rating" with the track's index and the rating; "volume" with the volume;
// "mute" with 0 or 1.
struct HostCommand {
  std::string kind{};
  std::string name{};
  std::int64_t value = 0;
  std::int32_t index = -1;
};

class SimState {
 public:
  explicit SimState(Library music) : library(std::move(music)) {}

  Library library;
  // Whether the root answers the host automation interface.
  bool offersAutomation = true;

  void SetFault(Object object, com::DISPID id, Fault fault) { faults_[{object, id}] = fault; }
  void ClearFault(Object object, com::DISPID id) { faults_.erase({object, id}); }
  void ClearFaults() { faults_.clear(); }
  // The fault for a call, if one applies to its kind.
  std::optional<Fault> FaultFor(Object object, com::DISPID id, std::uint16_t flags) const;

  void CountCall(Object object, com::DISPID id) { ++calls_[{object, id}]; }
  int Calls(Object object, com::DISPID id) const;
  // Every call counted since the last ClearCalls, on any object.
  int TotalCalls() const;
  void ClearCalls() { calls_.clear(); }

  // The track at the playlist position, or null when nothing is current.
  const Track* CurrentTrack() const;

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
  void Sync();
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

  // Called with each command and value sent to the host, before it acts.
  void OnCommand(std::function<void(const HostCommand&)> observer) { commandObserver_ = std::move(observer); }
  void Report(const HostCommand& command) const {
    if (commandObserver_) commandObserver_(command);
  }

  // The player's commands.
  void Play();
  void Pause();
  void Stop();
  void Next();
  void Previous();

 private:
  std::map<std::pair<Object, com::DISPID>, Fault> faults_;
  std::map<std::pair<Object, com::DISPID>, int> calls_;
  std::function<std::int64_t()> clock_;
  std::int64_t timeMs_ = 0;
  std::function<void(const TrackStart&)> trackObserver_;
  std::function<void(const HostCommand&)> commandObserver_;
};

}  // namespace hostsim
