#pragma once

#include "hostsim/SimObject.h"

// The list of database fields: method 1 the number of fields, method 2 the
// field at an index (DISP_E_BADINDEX outside the list).
namespace hostsim {

class SimFieldInfo final : public SimObject<SimFieldInfo> {
 public:
  explicit SimFieldInfo(std::shared_ptr<Model> state) : SimObject(std::move(state), Object::kFieldInfo) {}
  static std::span<const com::DispatchMember<SimFieldInfo>> Table();

 private:
  com::Variant Count(std::span<const com::Variant> args);
  com::Variant Field(std::span<const com::Variant> args);
};

}  // namespace hostsim
