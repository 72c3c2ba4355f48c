#pragma once

#include <cstdint>

#include "host/HostObject.h"

// The host's player (root method 1). Positions and durations are whole
// seconds; bit rates are kbps.
namespace tb {

class HostPlayback : public HostObject {
 public:
  using HostObject::HostObject;

  // State values; any other value means neither playing nor stopped.
  static constexpr std::int32_t kStopped = 0;
  static constexpr std::int32_t kPlaying = 2;

  std::int32_t State() const;
  // The bit rate of what plays now; 0 means "ask the file".
  std::int32_t Bitrate() const;
  std::int32_t Position() const;
  // Seeks to a position.
  void SetPosition(std::int32_t seconds) const;
  // The duration of what plays now.
  std::int32_t Duration() const;

  void Pause() const;
  void Stop() const;
  void Next() const;
  void Previous() const;
  void Play() const;
};

}  // namespace tb
