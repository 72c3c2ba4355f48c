#pragma once

#include "host/CMJTracks.h"
#include "host/HostAutomation.h"
#include "host/HostState.h"

// The plug-in's only road to its host. AttachHost keeps the root object and
// reads the version; each getter asks the root afresh for one object.
//
// The getters first take a copy of the root. Without one (before start-up
// or after shutdown) they show "Trying to get a NULL pointer!" (stop icon)
// and raise com::ComError(E_POINTER). Otherwise they run under a crash
// guard: any failure while obtaining their object shows the getter's own
// message and is passed on. A getter may return a null object; a caller
// that needs one raises E_POINTER.
namespace tb {

// Keeps host as the process-wide root (releasing any earlier one), then
// reads the version object's major, minor, build and text. Raises
// com::ComError(E_POINTER) for a null host or a null version object, and
// what the host raises.
void AttachHost(HostAutomation host);

// Releases the root; the getters then report the NULL pointer.
void DetachHost();

// The version read by the last AttachHost.
const HostVersionInfo& AttachedHostVersion();

HostPlayback Playback();
HostPlaylist CurrentPlaylist();
HostMixer Mixer();
HostFieldInfo FieldInfo();

// The current file of the current playlist with its neighbours. An empty
// playlist, or a position that is not below the count (-1 included), gives
// the empty set. Failures show "Crash while trying to get the currently
// playing track!" followed by the position and the count read so far, and
// are passed on.
CMJTracks CurrentTracks();

}  // namespace tb
