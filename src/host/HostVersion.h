#pragma once

#include <cstdint>
#include <string>

#include "host/HostObject.h"

// The host's version object (root method 7).
namespace tb {

class HostVersion : public HostObject {
 public:
  using HostObject::HostObject;

  std::int32_t Major() const;
  std::int32_t Minor() const;
  std::int32_t Build() const;
  // The version as the host writes it, the value of <Application.Version>.
  std::string Text() const;
};

}  // namespace tb
