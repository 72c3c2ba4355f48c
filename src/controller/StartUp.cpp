#include "controller/StartUp.h"

#include "controller/ControllerState.h"
#include "controller/Holders.h"
#include "controller/LoadSettings.h"
#include "controller/Monitor.h"
#include "host/HostAccess.h"
#include "hotkeys/HotkeyTable.h"
#include "platform/desktop/Timer.h"
#include "platform/gfx/FontEngine.h"
#include "plugin/PluginState.h"
#include "plugin/Trace.h"
#include "publishing/FtpSites.h"
#include "publishing/MediaKeys.h"
#include "publishing/Messenger.h"
#include "publishing/TrackLog.h"
#include "publishing/Uploads.h"
#include "settings/SkinChoice.h"
#include "skins/CSkinConfig.h"

namespace tb {

namespace {

// The first popup's groundwork, done while the loop is idle: fontconfig
// started and the chosen skin read with its fonts, so that the showing's own
// load finds the skin unchanged.
void WarmUpTimerProc(desktop::HWND hwnd, desktop::UINT, std::uintptr_t id, std::uint32_t) {
  const auto lock = LockWork();
  desktop::KillTimer(hwnd, id);
  if (ControllerState::Instance().terminating) return;
  gfx::FontEngine::Instance().WarmUp();
  GetConfig()->Preload(SkinFilePath());
}

}  // namespace

void StartUp(HostAutomation host) {
  Plugin().workLock = std::make_unique<std::recursive_mutex>();
  AttachHost(std::move(host));
  // The attach traces the version; with the trace on, the track set is read
  // once here so that the trace also shows what the host calls current.
  if (TraceEnabled()) CurrentTracks();
  ControllerState::Instance().newerSystem = true;
  LoadSettings();
  desktop::SetTimer(Plugin().controlWindow, kFontWarmUpTimerId, 0, WarmUpTimerProc);
}

void ShutDown() {
  try {
    {
      auto lock = LockWork();
      ControllerState::Instance().terminating = true;
      ClearFtpSites();
      // Uploads still running end now, without a warning; their threads are
      // waited for, so none outlives the plug-in's code.
      CancelUploads();
      ClearSkinLists();
      try {
        desktop::KillTimer(Plugin().controlWindow, kPollTimerId);
        desktop::KillTimer(Plugin().controlWindow, kFontWarmUpTimerId);
      } catch (...) {
        Trace("shutdown: releasing the popup and the configuration failed");
      }
      ClearHotkeys();
      RemoveMediaKeys();
      PublishMessenger(CMJTracks(), false, true);
      ResetTrackLog();
    }
    DetachHost();
    Plugin().workLock.reset();
    Trace("shutdown: done");
  } catch (...) {
    Trace("shutdown: stopped by a failure");
  }
}

}  // namespace tb
