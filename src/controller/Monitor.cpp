#include "controller/Monitor.h"

#include "controller/ControllerState.h"
#include "controller/DisplayTrack.h"
#include "controller/Holders.h"
#include "host/HostAccess.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Timer.h"
#include "platform/text/AsciiCase.h"
#include "plugin/PluginState.h"
#include "plugin/Trace.h"
#include "popup/CPopup.h"
#include "publishing/MediaPlayer.h"
#include "publishing/Messenger.h"
#include "settings/Settings.h"
#include "settings/SkinChoice.h"
#include "skins/CSkinConfig.h"

namespace tb {
namespace {

void OnTrackChange(ControllerState& state, const CMJTracks& tracks) {
  if (TheSettings().EnablePopup) {
    state.endPopupShown = false;
    if (TheSettings().Random && !state.lastFilename.empty()) {
      PickRandomSkin();
      ReleaseObjects();
    } else if (state.config) {
      state.config->FreeThumbnailImages();
    }
    DisplayTrack(tracks, true, true);
  }
  state.lastFilename = tracks.Filename();
  state.trackDuration = static_cast<uint32_t>(tracks.Current().Duration());
}

void RefreshWhileShown(const CMJTracks& tracks) {
  const auto popup = GetPopup();
  if (!popup->IsVisible() || !GetConfig()->NeedsLiveRefresh) return;
  PopulatePopup(tracks, false);
  desktop::RedrawWindow(popup->Hwnd(), desktop::RDW_INVALIDATE | desktop::RDW_ERASE | desktop::RDW_UPDATENOW);
}

// Shows the popup once more near the end of a playing track. The remaining
// time is worked out in unsigned 32-bit arithmetic, so a position past the
// recorded duration wraps to a large value and shows nothing.
void EndOfTrackRule(ControllerState& state, const HostPlayback& playback, int32_t playerState) {
  const Settings& s = TheSettings();
  if (playerState != HostPlayback::kPlaying || !s.EnablePopup || state.endPopupShown || s.PopupAtEnd == 0) return;
  const auto position = static_cast<uint32_t>(playback.Position());
  const uint32_t remainingMs = (state.trackDuration - position) * 1000u;
  if (remainingMs > static_cast<uint32_t>(s.PopupAtEnd)) return;
  if (GetPopup()->IsVisible()) return;
  ShowPopupForCurrentTrack();
  state.endPopupShown = true;
}

// The publishers hear of every run while the player plays or is stopped,
// not while it is paused; they do nothing when nothing changed.
void Publish(const CMJTracks& tracks, int32_t playerState) {
  if (playerState != HostPlayback::kPlaying && playerState != HostPlayback::kStopped) return;
  const bool playing = playerState == HostPlayback::kPlaying;
  PublishMediaPlayer(tracks, playing);
  PublishMessenger(tracks, playing, false);
}

void Run(ControllerState& state) {
  const HostPlayback playback = Playback();
  const int32_t playerState = playback.State();
  const CMJTracks tracks = CurrentTracks();
  if (tracks.Current().IsNull()) return;
  if (!text::EqualsNoCase(tracks.Filename(), state.lastFilename)) {
    OnTrackChange(state, tracks);
  } else {
    RefreshWhileShown(tracks);
    EndOfTrackRule(state, playback, playerState);
  }
  Publish(tracks, playerState);
}

}  // namespace

void StartPollTimer() {
  desktop::SetTimer(Plugin().controlWindow, kPollTimerId, static_cast<desktop::Millis>(TheSettings().Poll),
                    PollTimerProc);
}

// A failure inside a run has been shown by its crash guard; the run ends
// there, the lock is left and the timer is armed again, so the monitor keeps
// going.
void PollTimerProc(desktop::HWND hwnd, desktop::UINT, std::uintptr_t id, std::uint32_t) {
  const auto lock = LockWork();
  if (!lock.owns_lock()) return;
  desktop::KillTimer(hwnd, id);
  ControllerState& state = ControllerState::Instance();
  if (state.terminating) return;
  if (id == kPollTimerId) {
    try {
      Run(state);
    } catch (...) {
      Trace("poll: a run ended early");
    }
  }
  desktop::SetTimer(hwnd, kPollTimerId, static_cast<desktop::Millis>(TheSettings().Poll), PollTimerProc);
}

}  // namespace tb
