#pragma once

#include <cstdint>

#include "host/HostField.h"
#include "host/HostObject.h"

// The list of the host's database fields (root method 21).
namespace tb {

class HostFieldInfo : public HostObject {
 public:
  using HostObject::HostObject;

  std::int32_t Count() const;
  // The field at a 0-based index.
  HostField Field(std::int32_t index) const;
};

}  // namespace tb
