#pragma once

#include <string>

#include "host/HostObject.h"

// One database field of the host (field information method 2).
namespace tb {

class HostField : public HostObject {
 public:
  using HostObject::HostObject;

  std::string Name() const;
};

}  // namespace tb
