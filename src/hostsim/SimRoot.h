#pragma once

#include "hostsim/SimObject.h"

// The root automation object: methods 1 playback, 3 current playlist,
// 6 mixer, 7 version, 21 field information, each a new object over the same
// state. It answers the host automation interface unless the state says it
// does not offer it.
namespace hostsim {

class SimRoot final : public SimObject<SimRoot> {
 public:
  // The interface id of the host's automation interface.
  static constexpr com::IID kAutomationIid{
      0xBF9EA151, 0xB5FE, 0x4A06, {0xA6, 0xB3, 0x36, 0x87, 0xD6, 0x60, 0x90, 0x37}};

  explicit SimRoot(std::shared_ptr<Model> state) : SimObject(std::move(state), Object::kRoot) {}
  static std::span<const com::DispatchMember<SimRoot>> Table();

 protected:
  void* FindInterface(const com::IID& iid) override;

 private:
  com::Variant Playback(std::span<const com::Variant> args);
  com::Variant CurrentPlaylist(std::span<const com::Variant> args);
  com::Variant Mixer(std::span<const com::Variant> args);
  com::Variant Version(std::span<const com::Variant> args);
  com::Variant FieldInfo(std::span<const com::Variant> args);
};

}  // namespace hostsim
