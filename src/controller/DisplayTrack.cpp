#include "controller/DisplayTrack.h"

#include "controller/ControllerState.h"
#include "controller/Holders.h"
#include "controller/Wildcard.h"
#include "host/CrashGuard.h"
#include "host/HostAccess.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/System.h"
#include "platform/desktop/Window.h"
#include "platform/text/AsciiCase.h"
#include "plugin/Trace.h"
#include "popup/CPopup.h"
#include "publishing/NowPlaying.h"
#include "publishing/PublishToSite.h"
#include "publishing/TrackLog.h"
#include "settings/Settings.h"
#include "settings/SkinChoice.h"
#include "skins/CSkinConfig.h"

namespace tb {
namespace {

// PopupOnFullscreen, as the rule below reads it.
enum class FullscreenMode { Always, OnHotkey, Never };

FullscreenMode CurrentFullscreenMode() {
  const std::string& mode = TheSettings().PopupOnFullscreen;
  if (mode == "always") return FullscreenMode::Always;
  if (mode == "onhotkey") return FullscreenMode::OnHotkey;
  return FullscreenMode::Never;
}

bool AnyMatches(const std::vector<std::string>& patterns, const std::string& text) {
  for (const auto& pattern : patterns) {
    if (MatchWildcard(pattern, text)) return true;
  }
  return false;
}

// The host's full-screen display hides everything else; the rule decides
// whether the popup may come up over it.
bool FullscreenAllows() {
  const FullscreenMode mode = CurrentFullscreenMode();
  if (mode == FullscreenMode::Always) return true;
  if (desktop::FindWindow(std::nullopt, "Media Center Display") == desktop::kNoWindow) return true;
  return mode == FullscreenMode::OnHotkey && ControllerState::Instance().showHotkey;
}

// The pointer in the popup's client coordinates while it is over the popup;
// elsewhere no object counts as hovered.
gfx::Point PointerOverPopup(const CPopup& popup) {
  gfx::Point cursor = desktop::GetCursorPos();
  if (desktop::WindowFromPoint(cursor) != popup.Hwnd() || !desktop::ScreenToClient(popup.Hwnd(), cursor)) {
    return {-1, -1};
  }
  return cursor;
}

void Render(CSkinConfig& config, CPopup& popup, const CMJTracks& tracks) {
  config.Render(popup.Hwnd(), tracks, Playback(), Mixer(), PointerOverPopup(popup));
  popup.SetImage(config.RenderedPicture, config.CopyTransparencyRegion(), config.TransparentColor);
}

void CopyTiming(const CSkinConfig& config, CPopup& popup) {
  popup.SetTimeToShow(config.TimeToShow);
  popup.SetTimeToStay(config.TimeToStay);
  popup.SetTimeToHide(config.TimeToHide);
  popup.SetTimeAdjustRate(config.TimeAdjustRate);
  popup.SetBlend(config.Blend);
  popup.SetTransparency(config.Transparency);
}

}  // namespace

bool ExtensionPasses(const CMJTracks& tracks) {
  const Settings& s = TheSettings();
  const std::string extension = text::ToLowerAscii(tracks.Extension());
  if (!s.ExcludeExtensions.empty() && AnyMatches(s.ExcludeExtensions, extension.substr(0, extension.find(';')))) {
    return false;
  }
  return s.IncludeExtensions.empty() || AnyMatches(s.IncludeExtensions, extension);
}

bool PopulatePopup(const CMJTracks& tracks, bool reloadSkin) {
  return CrashGuarded("Crash while trying to populate the popup!", [&] {
    const auto config = GetConfig();
    if (reloadSkin && !config->Load(SkinFilePath(), false)) return false;
    Render(*config, *GetPopup(), tracks);
    return true;
  });
}

namespace {

// Step 5 of a showing: the popup rendered, timed, placed and auto-saved.
void ShowPopup(const CMJTracks& tracks, bool soundFlag) {
  const Settings& s = TheSettings();
  const auto popup = GetPopup();
  if (!popup || !PopulatePopup(tracks, true)) return;
  const auto config = GetConfig();
  CopyTiming(*config, *popup);
  const ControllerState& state = ControllerState::Instance();
  if (state.moved) {
    popup->SetOrigin(state.savedPosition);
  } else {
    popup->SetPosition(config->Position);
  }
  if (s.EnableSound && soundFlag && !popup->IsVisible() && !config->PlaySound.empty()) {
    desktop::PlaySound(config->PlaySound);
  }
  popup->Place();
  // The auto-save is written at every track change: a PNG favours speed. It
  // runs unattended, so a failure is only traced.
  if (!s.AutoSave.empty() && popup->PictureValid() &&
      !popup->SaveImage(s.AutoSave, imaging::PngCompression::kFast)) {
    Trace("auto-save to %s failed", s.AutoSave.c_str());
  }
}

}  // namespace

void DisplayTrack(const CMJTracks& tracks, bool logFlag, bool soundFlag) {
  if (tracks.Current().IsNull()) return;
  if (!ExtensionPasses(tracks) || !FullscreenAllows()) return;
  if (logFlag) LogTrack(tracks, false);

  if (TheSettings().EnablePopup) ShowPopup(tracks, soundFlag);
  // The log flag marks a track change: the now-playing files follow changes
  // only, never a showing of the same track again.
  if (logFlag) PublishNowPlaying(tracks, Playback(), TheSettings().EnablePopup ? GetPopup().get() : nullptr);
  for (const int site : TheSettings().AutoFTP) PublishToSite(site - 1, HeldPopupObjects());
}

void ShowPopupForCurrentTrack() { DisplayTrack(CurrentTracks(), false, false); }

void RefreshPopup() {
  const CMJTracks tracks = CurrentTracks();
  const auto popup = GetPopup();
  if (tracks.Current().IsNull() || !popup->IsVisible()) return;
  const auto config = GetConfig();
  if (!config->Load(SkinFilePath(), false)) return;
  Render(*config, *popup, tracks);
  desktop::RedrawWindow(popup->Hwnd(), desktop::RDW_INVALIDATE | desktop::RDW_UPDATENOW);
}

}  // namespace tb
