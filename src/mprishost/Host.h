#pragma once

#include <memory>

#include "mprishost/MprisState.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

// The MPRIS host: the far side of the plug-in's automation boundary for a
// media player on the session bus. Root() is what a host hands to the
// control's Init; the objects reached from it are the substitute host's own
// (the same table of operations), answering from the player (MprisState).
namespace mprishost {

class Host {
 public:
  // Connects to the bus and chooses a player; raises std::runtime_error
  // when the bus cannot be reached.
  explicit Host(Options options = {});

  // A new reference to the root object.
  com::ComPtr<com::IDispatch> Root() const;

  MprisState& State() { return *state_; }
  const MprisState& State() const { return *state_; }

 private:
  std::shared_ptr<MprisState> state_;
};

}  // namespace mprishost
