#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "hostsim/Library.h"
#include "hostsim/SimState.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

// The substitute host: the far side of the plug-in's automation boundary.
// Root() is what a host hands to the control's Init; every object reached
// from it answers from this host's library, so tests and the apps change
// the music through Library() and see the plug-in react.
//
// Faults: any member of any kind of object can be made to fail with a chosen
// HRESULT, or to answer a null value, until the fault is cleared.
namespace hostsim {

class Host {
 public:
  explicit Host(Library music = {});

  // A new reference to the root object.
  com::ComPtr<com::IDispatch> Root() const;

  Library& GetLibrary() { return state_->library; }
  const Library& GetLibrary() const { return state_->library; }

  // Whether the root answers the host automation interface (it does unless
  // told otherwise), for hosts that hand Init some other object.
  void SetOffersAutomation(bool offers) { state_->offersAutomation = offers; }

  // Makes (object, id) fail with hr for the given invoke kinds.
  void Fail(Object object, com::DISPID id, com::HRESULT hr, std::uint16_t kinds = Fault().kinds);
  // Makes (object, id) succeed with a null value.
  void ReturnNull(Object object, com::DISPID id);
  void ClearFault(Object object, com::DISPID id) { state_->ClearFault(object, id); }
  void ClearFaults() { state_->ClearFaults(); }

  // How often (object, id) was invoked, faults included.
  int Calls(Object object, com::DISPID id) const { return state_->Calls(object, id); }
  // How many calls were made on any object, faults included.
  int TotalCalls() const { return state_->TotalCalls(); }
  void ClearCalls() { state_->ClearCalls(); }

  // Lets playing time pass (see SimState::Advance).
  void Advance(std::chrono::milliseconds elapsed) { state_->Advance(elapsed); }

  // The player follows a clock; see SimState::FollowClock, Sync and
  // TimeToTrackEnd.
  void FollowClock(std::function<std::int64_t()> clock) { state_->FollowClock(std::move(clock)); }
  void Sync() { state_->Sync(); }
  std::optional<std::int64_t> TimeToTrackEnd() const { return state_->TimeToTrackEnd(); }

  // Tells observer about each command and value sent to the host.
  void OnCommand(std::function<void(const HostCommand&)> observer) { state_->OnCommand(std::move(observer)); }

  // The player itself, for a host window that drives it as its own buttons
  // would (its commands skip the automation boundary and count no calls).
  SimState& Player() { return *state_; }

  // Tells observer about each track that starts to play.
  void OnTrackStart(std::function<void(const TrackStart&)> observer) {
    state_->OnTrackStart(std::move(observer));
  }

 private:
  std::shared_ptr<SimState> state_;
};

}  // namespace hostsim
