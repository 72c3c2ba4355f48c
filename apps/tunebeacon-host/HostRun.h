#pragma once

#include "HostOptions.h"

// A plain run of tunebeacon-host: the plug-in found through the host's key,
// its control on a host window, Init with the substitute host of the library
// file, the music played on the simulated desktop, Terminate, and the check
// that the library may be unloaded. Each step is printed, and each event
// written to the event stream (see HostUsage).
namespace tbhost {

// The run's exit status: 0 when every step succeeded, kExitSetup
// (Registration.h) when the run could not start, kExitFailure otherwise.
int Run(const HostOptions& options);

}  // namespace tbhost
