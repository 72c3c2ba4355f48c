/*
 * Hands out the host's other automation objects and answers queries for the automation interface.
 * Each method call makes a new object over the same shared model, so two playback objects are
 * distinct but report the same state. An object shares ownership of the model and can outlive the
 * root.
 */
#include "hostsim/SimRoot.h"

#include "hostsim/SimFieldInfo.h"
#include "hostsim/SimMixer.h"
#include "hostsim/SimPlayback.h"
#include "hostsim/SimPlaylist.h"
#include "hostsim/SimVersion.h"

namespace hostsim {
namespace {

// T must be constructible from the shared model alone; SimFile and SimField also need an index and
// are made by their lists.
template <class T>
com::Variant NewObject(std::span<const com::Variant> args, const std::shared_ptr<Model>& state) {
  com::RequireArgCount(args, 0);
  return com::Variant::Dispatch(com::MakeObject<T>(state));
}

}  // namespace

std::span<const com::DispatchMember<SimRoot>> SimRoot::Table() {
  static constexpr com::DispatchMember<SimRoot> kTable[] = {
      {.id = 1, .name = u"Playback", .method = &SimRoot::Playback},
      {.id = 3, .name = u"CurrentPlaylist", .method = &SimRoot::CurrentPlaylist},
      {.id = 6, .name = u"Mixer", .method = &SimRoot::Mixer},
      {.id = 7, .name = u"Version", .method = &SimRoot::Version},
      {.id = 21, .name = u"FieldInfo", .method = &SimRoot::FieldInfo},
  };
  return kTable;
}

void* SimRoot::FindInterface(const com::IID& iid) {
  // When automation is switched off the answer is null at once, without asking the base. The cast
  // matters because a void pointer carries no type: it must hold the address of the IDispatch
  // part.
  if (iid == kAutomationIid) return State().offersAutomation ? static_cast<com::IDispatch*>(this) : nullptr;
  return SimObject::FindInterface(iid);
}

com::Variant SimRoot::Playback(std::span<const com::Variant> args) { return NewObject<SimPlayback>(args, SharedState()); }
com::Variant SimRoot::CurrentPlaylist(std::span<const com::Variant> args) {
  return NewObject<SimPlaylist>(args, SharedState());
}
com::Variant SimRoot::Mixer(std::span<const com::Variant> args) { return NewObject<SimMixer>(args, SharedState()); }
com::Variant SimRoot::Version(std::span<const com::Variant> args) { return NewObject<SimVersion>(args, SharedState()); }
com::Variant SimRoot::FieldInfo(std::span<const com::Variant> args) {
  return NewObject<SimFieldInfo>(args, SharedState());
}

}  // namespace hostsim
