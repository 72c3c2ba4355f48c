/*
 * Looks up the current track, the injected faults and the call counts that a model keeps for its
 * automation objects. The maps are keyed by object kind and DISPID, so two objects of one kind
 * share their entries.
 */
#include "hostsim/Model.h"

namespace hostsim {

const Track* Model::CurrentTrack() const {
  const Library& music = Music();
  const auto position = music.playlistPosition;
  if (position < 0 || static_cast<size_t>(position) >= music.tracks.size()) return nullptr;
  return &music.tracks[static_cast<size_t>(position)];
}

std::optional<Fault> Model::FaultFor(Object object, com::DISPID id, std::uint16_t flags) const {
  const auto it = faults_.find({object, id});
  // A fault set for puts alone leaves a get of the same DISPID untouched.
  if (it == faults_.end() || (it->second.kinds & flags) == 0) return std::nullopt;
  return it->second;
}

int Model::Calls(Object object, com::DISPID id) const {
  const auto it = calls_.find({object, id});
  return it == calls_.end() ? 0 : it->second;
}

int Model::TotalCalls() const {
  int total = 0;
  for (const auto& [member, count] : calls_) total += count;
  return total;
}

}  // namespace hostsim
