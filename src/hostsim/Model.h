#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "hostsim/Library.h"
#include "platform/com/Dispatch.h"
#include "platform/com/HResult.h"

// What the host's automation objects answer from. The objects (SimRoot and
// everything reached from it) hold the one table of every host operation the
// plug-in uses; a model holds the music they report and carries out the
// commands they pass on. The substitute host's SimState is one model, the
// MPRIS host's player state another, so both hosts answer every operation
// the same way and only the source of the music differs.
//
// Every model also counts the calls its objects receive and holds the faults
// injected into them. A model is used on one thread, the host's UI thread.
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

class Model {
 public:
  virtual ~Model() = default;

  // The music as the objects report it: version, fields, player state,
  // mixer and the playlist with its tracks. The playing position is read
  // through PositionMs instead of Music().positionMs.
  virtual const Library& Music() const = 0;

  // Brings the music up to date before an object answers a call; it must
  // not wait for long.
  virtual void Sync() = 0;
  // The playing position in milliseconds.
  virtual std::int64_t PositionMs() = 0;

  // The commands. Seek takes seconds within the current track; SetVolume
  // 0 to 100; SetRating 0 to 5 for the track at a playlist index;
  // SetPlaylistPosition -1 up to the count.
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  virtual void Next() = 0;
  virtual void Previous() = 0;
  virtual void Seek(std::int32_t seconds) = 0;
  virtual void SetVolume(std::int32_t volume) = 0;
  virtual void SetMute(bool mute) = 0;
  virtual void SetRating(std::int32_t index, std::int32_t rating) = 0;
  virtual void SetPlaylistPosition(std::int32_t position) = 0;

  // The track at the playlist position, or null when nothing is current.
  const Track* CurrentTrack() const;

  // Called with each command and value sent to the host, before it acts.
  void OnCommand(std::function<void(const HostCommand&)> observer) { commandObserver_ = std::move(observer); }
  void Report(const HostCommand& command) const {
    if (commandObserver_) commandObserver_(command);
  }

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

 private:
  std::map<std::pair<Object, com::DISPID>, Fault> faults_;
  std::map<std::pair<Object, com::DISPID>, int> calls_;
  std::function<void(const HostCommand&)> commandObserver_;
};

}  // namespace hostsim
