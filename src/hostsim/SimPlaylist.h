#pragma once

#include "hostsim/SimObject.h"

// The current playlist: 1 the position (0-based; a put of -1 up to the count
// makes it current and restarts it, anything else is E_INVALIDARG), method 4
// the number of files, method 5 the file at an index (DISP_E_BADINDEX
// outside the list).
namespace hostsim {

class SimPlaylist final : public SimObject<SimPlaylist> {
 public:
  explicit SimPlaylist(std::shared_ptr<Model> state) : SimObject(std::move(state), Object::kPlaylist) {}
  static std::span<const com::DispatchMember<SimPlaylist>> Table();

 private:
  com::Variant GetPosition();
  void PutPosition(const com::Variant& value);
  com::Variant Count(std::span<const com::Variant> args);
  com::Variant File(std::span<const com::Variant> args);
};

}  // namespace hostsim
