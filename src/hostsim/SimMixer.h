#pragma once

#include "hostsim/SimObject.h"

// The mixer: 1 the volume (I4, 0 to 100; a put is clamped), 3 mute (BOOL).
namespace hostsim {

class SimMixer final : public SimObject<SimMixer> {
 public:
  explicit SimMixer(std::shared_ptr<Model> state) : SimObject(std::move(state), Object::kMixer) {}
  static std::span<const com::DispatchMember<SimMixer>> Table();

 private:
  com::Variant GetVolume();
  void PutVolume(const com::Variant& value);
  com::Variant GetMute();
  void PutMute(const com::Variant& value);
};

}  // namespace hostsim
