#pragma once

#include <cstdint>

#include "host/HostFile.h"
#include "host/HostObject.h"

// The host's current playlist (root method 3). Positions and indexes are
// 0-based; the position may lie outside the list (-1 or the count) when
// nothing is current.
namespace tb {

class HostPlaylist : public HostObject {
 public:
  using HostObject::HostObject;

  std::int32_t Count() const;
  std::int32_t Position() const;
  // Makes the file at position current.
  void SetPosition(std::int32_t position) const;
  HostFile File(std::int32_t index) const;
};

}  // namespace tb
