/*
 * Reads and writes volume and mute as host properties. SetVolume passes its value on unchanged, so
 * callers keep the range.
 */
#include "host/HostMixer.h"

namespace tb {
namespace {

enum Member : com::DISPID { kVolume = 1, kMute = 3 };

}  // namespace

std::int32_t HostMixer::Volume() const { return Get<std::int32_t>(kVolume); }
void HostMixer::SetVolume(std::int32_t volume) const { Put(kVolume, volume); }
bool HostMixer::Mute() const { return Get<bool>(kMute); }
void HostMixer::SetMute(bool mute) const { Put(kMute, mute); }

}  // namespace tb
