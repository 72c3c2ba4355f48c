/*
 * Creates the simulated host's state, makes root objects over that same state and records faults
 * in it by object kind and member id.
 */
#include "hostsim/Host.h"

#include "hostsim/SimRoot.h"

namespace hostsim {

Host::Host(Library music) : state_(std::make_shared<SimState>(std::move(music))) {}

com::ComPtr<com::IDispatch> Host::Root() const { return com::MakeObject<SimRoot>(state_); }

void Host::Fail(Object object, com::DISPID id, com::HRESULT hr, std::uint16_t kinds) {
  state_->SetFault(object, id, Fault{.hr = hr, .nullValue = false, .kinds = kinds});
}

void Host::ReturnNull(Object object, com::DISPID id) {
  // S_OK marks this as a success; nullValue is what changes the answer.
  state_->SetFault(object, id, Fault{.hr = com::S_OK, .nullValue = true});
}

}  // namespace hostsim
