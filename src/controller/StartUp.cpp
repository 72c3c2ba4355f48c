#include "controller/StartUp.h"

#include "controller/ControllerState.h"
#include "platform/com/ComError.h"
#include "platform/desktop/Timer.h"
#include "plugin/PluginState.h"
#include "plugin/Trace.h"

namespace tb {

void StartUp(com::ComPtr<com::IDispatch> host) {
  ControllerState& state = ControllerState::Instance();
  state.workLock = std::make_unique<std::recursive_mutex>();
  if (!host) throw com::ComError(com::E_POINTER, "no host automation object");
  Trace("start-up: attached to the host");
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
    state.workLock.reset();
    Trace("shutdown: done");
  } catch (...) {
    Trace("shutdown: stopped by a failure");
  }
}

}  // namespace tb
