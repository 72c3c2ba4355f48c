/*
 * Turns the object given by the host into the typed root and fetches the host's other objects
 * through it by method number. Query settles whether the interface is offered; the members then
 * wrap whatever dispatch pointer comes back, null included.
 */
#include "host/HostAutomation.h"

#include "platform/com/ComError.h"

namespace tb {
namespace {

enum Member : com::DISPID { kPlayback = 1, kCurrentPlaylist = 3, kMixer = 6, kVersion = 7, kFieldInfo = 21 };

}  // namespace

HostAutomation HostAutomation::Query(com::IUnknown* object) {
  if (object == nullptr) return {};
  com::ComPtr<com::IDispatch> host;
  const com::HRESULT hr = object->QueryInterface(kIid, host.ReleaseAndGetVoidAddressOf());
  // Tested before ThrowIfFailed, which would otherwise raise for an object that merely lacks the
  // interface.
  if (hr == com::E_NOINTERFACE) return {};
  com::ThrowIfFailed(hr, "asking for the host automation interface");
  return HostAutomation(std::move(host));
}

HostPlayback HostAutomation::Playback() const { return HostPlayback(Call<com::ComPtr<com::IDispatch>>(kPlayback)); }
HostPlaylist HostAutomation::CurrentPlaylist() const {
  return HostPlaylist(Call<com::ComPtr<com::IDispatch>>(kCurrentPlaylist));
}
HostMixer HostAutomation::Mixer() const { return HostMixer(Call<com::ComPtr<com::IDispatch>>(kMixer)); }
HostVersion HostAutomation::Version() const { return HostVersion(Call<com::ComPtr<com::IDispatch>>(kVersion)); }
HostFieldInfo HostAutomation::FieldInfo() const {
  return HostFieldInfo(Call<com::ComPtr<com::IDispatch>>(kFieldInfo));
}

}  // namespace tb
