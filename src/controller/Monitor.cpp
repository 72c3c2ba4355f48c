#include "controller/Monitor.h"

#include <mutex>

#include "controller/ControllerState.h"
#include "platform/desktop/Timer.h"
#include "plugin/PluginState.h"
#include "settings/Settings.h"

namespace tb {

void StartPollTimer() {
  desktop::SetTimer(Plugin().controlWindow, kPollTimerId, static_cast<desktop::Millis>(TheSettings().Poll),
                    PollTimerProc);
}

void PollTimerProc(desktop::HWND, desktop::UINT, std::uintptr_t, std::uint32_t) {
  ControllerState& state = ControllerState::Instance();
  if (!state.workLock) return;
  const std::lock_guard lock(*state.workLock);
  desktop::KillTimer(Plugin().controlWindow, kPollTimerId);
  if (state.terminating) return;
  StartPollTimer();
}

}  // namespace tb
