#pragma once

#include <cstdint>

#include "host/HostObject.h"

// The host's volume mixer (root method 6).
namespace tb {

class HostMixer : public HostObject {
 public:
  using HostObject::HostObject;

  // 0 to 100.
  std::int32_t Volume() const;
  void SetVolume(std::int32_t volume) const;
  bool Mute() const;
  void SetMute(bool mute) const;
};

}  // namespace tb
