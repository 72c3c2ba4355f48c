#pragma once

#include "host/HostAutomation.h"

// Bringing the plug-in to life from the host's first Init, and taking it
// down from the first Terminate.
namespace tb {

// The poll timer's id on the control window.
constexpr unsigned kPollTimerId = 1;

// Creates the work lock, then attaches to the host (keeps the reference,
// reads its version). A failure ends start-up at the step that failed (the
// steps before stay done) and is raised to the caller; a null host raises
// E_POINTER. With the debug trace on, the trace shows the host's version and
// the current track.
void StartUp(HostAutomation host);

// Takes everything down under the work lock: sets the terminating flag,
// kills the poll timer, then releases the host and deletes the lock. Also
// runs when StartUp never did (there is then no lock to take). Never lets a
// failure out.
void ShutDown();

}  // namespace tb
