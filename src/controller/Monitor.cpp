#include "controller/Monitor.h"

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
  const auto lock = LockWork();
  if (!lock.owns_lock()) return;
  desktop::KillTimer(Plugin().controlWindow, kPollTimerId);
  if (ControllerState::Instance().terminating) return;
  StartPollTimer();
}

}  // namespace tb
