#pragma once

#include "hostsim/SimObject.h"

// The version object: 1 major, 2 minor, 3 build (I4), 4 the text.
namespace hostsim {

class SimVersion final : public SimObject<SimVersion> {
 public:
  explicit SimVersion(std::shared_ptr<Model> state) : SimObject(std::move(state), Object::kVersion) {}
  static std::span<const com::DispatchMember<SimVersion>> Table();

 private:
  com::Variant Major();
  com::Variant Minor();
  com::Variant Build();
  com::Variant Text();
};

}  // namespace hostsim
