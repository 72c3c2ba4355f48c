#include "hostsim/SimMixer.h"

#include <algorithm>

namespace hostsim {

std::span<const com::DispatchMember<SimMixer>> SimMixer::Table() {
  static constexpr com::DispatchMember<SimMixer> kTable[] = {
      {.id = 1, .name = u"Volume", .get = &SimMixer::GetVolume, .put = &SimMixer::PutVolume},
      {.id = 3, .name = u"Mute", .get = &SimMixer::GetMute, .put = &SimMixer::PutMute},
  };
  return kTable;
}

com::Variant SimMixer::GetVolume() { return com::Variant::I4(State().library.volume); }
void SimMixer::PutVolume(const com::Variant& value) {
  State().Report({.kind = "volume", .value = value.AsI4()});
  State().library.volume = std::clamp(value.AsI4(), 0, 100);
}
com::Variant SimMixer::GetMute() { return com::Variant::Bool(State().library.mute); }
void SimMixer::PutMute(const com::Variant& value) {
  State().Report({.kind = "mute", .value = value.AsBool() ? 1 : 0});
  State().library.mute = value.AsBool();
}

}  // namespace hostsim
