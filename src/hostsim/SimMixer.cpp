/*
 * Reads volume and mute from the model's music and sends puts to the model, each reported to the
 * command observer first.
 */
#include "hostsim/SimMixer.h"

namespace hostsim {

std::span<const com::DispatchMember<SimMixer>> SimMixer::Table() {
  static constexpr com::DispatchMember<SimMixer> kTable[] = {
      {.id = 1, .name = u"Volume", .get = &SimMixer::GetVolume, .put = &SimMixer::PutVolume},
      {.id = 3, .name = u"Mute", .get = &SimMixer::GetMute, .put = &SimMixer::PutMute},
  };
  return kTable;
}

com::Variant SimMixer::GetVolume() { return com::Variant::I4(Music().volume); }
void SimMixer::PutVolume(const com::Variant& value) {
  // The observer gets the number as sent: with SimState, a put of 150 is reported as 150 and
  // stored as 100.
  State().Report({.kind = "volume", .value = value.AsI4()});
  State().SetVolume(value.AsI4());
}
com::Variant SimMixer::GetMute() { return com::Variant::Bool(Music().mute); }
void SimMixer::PutMute(const com::Variant& value) {
  State().Report({.kind = "mute", .value = value.AsBool() ? 1 : 0});
  State().SetMute(value.AsBool());
}

}  // namespace hostsim
