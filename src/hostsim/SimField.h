#pragma once

#include "hostsim/SimObject.h"

// One database field by its index: method 1 (BOOL) gives its name.
namespace hostsim {

class SimField final : public SimObject<SimField> {
 public:
  SimField(std::shared_ptr<Model> state, std::int32_t index)
      : SimObject(std::move(state), Object::kField), index_(index) {}
  static std::span<const com::DispatchMember<SimField>> Table();

 private:
  com::Variant Name(std::span<const com::Variant> args);

  std::int32_t index_;
};

}  // namespace hostsim
