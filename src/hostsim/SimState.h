#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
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
  // stops after the last).
  void Advance(std::chrono::milliseconds elapsed);

  // The player's commands.
  void Play();
  void Pause();
  void Stop();
  void Next();
  void Previous();

 private:
  std::map<std::pair<Object, com::DISPID>, Fault> faults_;
  std::map<std::pair<Object, com::DISPID>, int> calls_;
};

}  // namespace hostsim
