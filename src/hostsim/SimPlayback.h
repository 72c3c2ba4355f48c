#pragma once

#include "hostsim/SimObject.h"

// The player: 1 state, 2 bit rate, 3 position in seconds (a put seeks,
// clamped to the track), 4 duration of the current track; methods 8 pause,
// 9 stop, 10 next, 11 previous, 15 play.
namespace hostsim {

class SimPlayback final : public SimObject<SimPlayback> {
 public:
  explicit SimPlayback(std::shared_ptr<Model> state) : SimObject(std::move(state), Object::kPlayback) {}
  static std::span<const com::DispatchMember<SimPlayback>> Table();

 private:
  com::Variant GetState();
  com::Variant GetBitrate();
  com::Variant GetPosition();
  void PutPosition(const com::Variant& value);
  com::Variant GetDuration();
  com::Variant Pause(std::span<const com::Variant> args);
  com::Variant Stop(std::span<const com::Variant> args);
  com::Variant Next(std::span<const com::Variant> args);
  com::Variant Previous(std::span<const com::Variant> args);
  com::Variant Play(std::span<const com::Variant> args);
};

}  // namespace hostsim
