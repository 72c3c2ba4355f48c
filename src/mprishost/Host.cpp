/*
 * Creates the player state once and gives it to each root object, so they share one player.
 */
#include "mprishost/Host.h"

#include "hostsim/SimRoot.h"

namespace mprishost {

Host::Host(Options options) : state_(std::make_shared<MprisState>(std::move(options))) {}

com::ComPtr<com::IDispatch> Host::Root() const { return com::MakeObject<hostsim::SimRoot>(state_); }

}  // namespace mprishost
