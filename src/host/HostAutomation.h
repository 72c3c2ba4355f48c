#pragma once

#include "host/HostFieldInfo.h"
#include "host/HostMixer.h"
#include "host/HostObject.h"
#include "host/HostPlayback.h"
#include "host/HostPlaylist.h"
#include "host/HostVersion.h"
#include "platform/com/Guid.h"

// The host's root automation object, handed to the control's Init. Each
// member asks the host afresh; results may be null (callers that need an
// object check it).
namespace tb {

class HostAutomation : public HostObject {
 public:
  using HostObject::HostObject;

  // The interface the plug-in asks Init's object for.
  static constexpr com::IID kIid{0xBF9EA151, 0xB5FE, 0x4A06, {0xA6, 0xB3, 0x36, 0x87, 0xD6, 0x60, 0x90, 0x37}};

  // Queries object for kIid. A null object or E_NOINTERFACE gives a null
  // HostAutomation; any other failure raises com::ComError.
  static HostAutomation Query(com::IUnknown* object);

  HostPlayback Playback() const;
  HostPlaylist CurrentPlaylist() const;
  HostMixer Mixer() const;
  HostVersion Version() const;
  HostFieldInfo FieldInfo() const;
};

}  // namespace tb
