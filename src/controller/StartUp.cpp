#include "controller/StartUp.h"

#include "controller/ControllerState.h"
#include "host/HostAccess.h"
#include "platform/desktop/Timer.h"
#include "plugin/PluginState.h"
#include "plugin/Trace.h"

namespace tb {

void StartUp(HostAutomation host) {
  ControllerState& state = ControllerState::Instance();
  state.workLock = std::make_unique<std::recursive_mutex>();
  AttachHost(std::move(host));
  // The attach traces the version; with the trace on, the track set is read
  // once here so that the trace also shows what the host calls current.
  if (TraceEnabled()) CurrentTracks();
}

void ShutDown() {
  try {
    ControllerState& state = ControllerState::Instance();
    {
      // Terminate without a preceding Init finds no lock; the steps run
      // without one.
      std::unique_lock<std::recursive_mutex> guard;
      if (state.workLock) guard = std::unique_lock<std::recursive_mutex>(*state.workLock);
      state.terminating = true;
      desktop::KillTimer(Plugin().controlWindow, kPollTimerId);
    }
    DetachHost();
    state.workLock.reset();
    Trace("shutdown: done");
  } catch (...) {
    Trace("shutdown: stopped by a failure");
  }
}

}  // namespace tb
