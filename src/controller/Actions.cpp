/*
 * Carries out what the user asks for by button, menu or hotkey, acting on the popup, the skin, the
 * host and the settings. Button codes pass through FindAction to RunEffect, hotkey identifiers
 * through FindHotkey to the switch in OnHotKey. The shared state lives in ControllerState, the
 * settings and the current popup, which the functions look up when called instead of keeping their
 * own copies.
 */
#include "controller/Actions.h"

#include <span>

#include "about/AboutBox.h"
#include "controller/ContextMenu.h"
#include "controller/ControllerState.h"
#include "controller/DisplayTrack.h"
#include "controller/Holders.h"
#include "host/HostAccess.h"
#include "host/HostState.h"
#include "hotkeys/HotkeyTable.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Menu.h"
#include "platform/desktop/System.h"
#include "platform/desktop/Window.h"
#include "plugin/PluginState.h"
#include "popup/CPopup.h"
#include "publishing/Paste.h"
#include "publishing/TrackLog.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SkinChoice.h"
#include "skins/ActionTable.h"
#include "skins/CSkinConfig.h"
#include "tokens/ApplicationTokens.h"
#include "tokens/ExpandTokens.h"

namespace tb {
namespace {

// Showing goes through DisplayTrack, so EnablePopup, the extension filters and the full-screen
// rule still apply: a request to show can leave the popup hidden.
void ShowOrHide(bool show) {
  if (show) {
    ShowPopupForCurrentTrack();
  } else {
    HidePopup();
  }
}

// Clears the show-hotkey mark however the press ends.
struct ShowHotkeyMark {
  ShowHotkeyMark() { ControllerState::Instance().showHotkey = false; }
  ~ShowHotkeyMark() { ControllerState::Instance().showHotkey = false; }
  ShowHotkeyMark(const ShowHotkeyMark&) = delete;
  ShowHotkeyMark& operator=(const ShowHotkeyMark&) = delete;
};

void RunEffect(const ActionEntry& action) {
  switch (action.effect) {
    case ActionEffect::None:
      break;
    case ActionEffect::SendToMenu:
      ShowSendToMenu();
      break;
    case ActionEffect::PlaylistMenu:
      ShowPlaylistMenu();
      break;
    case ActionEffect::Playback:
      (Playback().*action.playback)();
      break;
    case ActionEffect::HostWindow: {
      const desktop::HWND host = desktop::FindWindow("MJFrame", std::nullopt);
      // Without a host window the popup's remembered foreground window is left alone too.
      if (host == desktop::kNoWindow) break;
      if (action.forgetsForeground) GetPopup()->ForgetForegroundWindow();
      desktop::ShowWindow(host, action.showCommand);
      break;
    }
    case ActionEffect::MuteToggle: {
      const HostMixer mixer = Mixer();
      mixer.SetMute(!mixer.Mute());
      break;
    }
    case ActionEffect::VolumeStep: {
      const HostMixer mixer = Mixer();
      // The step is added to the volume read just now, so a change made in the host since the last
      // press is taken into account.
      mixer.SetVolume(mixer.Volume() + action.volumeStep);
      break;
    }
  }
}

}  // namespace

bool PerformAction(std::int32_t code, gfx::Point) {
  const ActionEntry* action = FindAction(code);
  // Published before the effect runs, with the same hide answer that is returned below. A code
  // without an entry counts as hiding and runs no effect.
  GetPopup()->PublishAction(code, action == nullptr || action->hides);
  if (action == nullptr) return true;
  RunEffect(*action);
  return action->hides;
}

void ShowPlaylistMenu() {
  const auto popup = GetPopup();
  if (popup->Hwnd() == desktop::kNoWindow) return;
  desktop::Menu menu;
  const HostPlaylist playlist = CurrentPlaylist();
  const std::string templ = GetConfig()->PopupPlaylistTokens;
  // Identifiers are one above the playlist index because 0 means nothing was chosen: file 0 gets
  // identifier 1, and choosing 1 sets position 0.
  for (std::int32_t i = 1; i <= playlist.Count(); ++i) {
    const HostFile file = playlist.File(i - 1);
    // The one file fills all three track arguments, so a label never draws on the neighbouring
    // files.
    const CMJTracks tracks(file, file, file, i, playlist.Count());
    std::string label;
    ExpandTokens(tracks, templ, TheApplicationTokens(), label, Playback());
    menu.Append(desktop::MF_STRING, static_cast<desktop::UINT>(i), std::move(label));
  }
  desktop::UINT chosen = 0;
  {
    // The inner scope releases the guard once the menu closes, before the position is set and
    // playback starts.
    const MenuOpenGuard open;
    popup->PublishMenu(PopupMenuKind::Playlist);
    chosen = desktop::TrackPopupMenu(menu, desktop::TPM_LEFTALIGN | desktop::TPM_RIGHTBUTTON | desktop::TPM_RETURNCMD,
                                     desktop::GetCursorPos(), popup->Hwnd());
  }
  if (chosen == 0) return;
  playlist.SetPosition(static_cast<std::int32_t>(chosen) - 1);
  Playback().Play();
}

void SetRating(TrackSelector selector, std::int32_t rating) {
  const CMJTracks tracks = CurrentTracks();
  const HostFile& file = tracks.Track(static_cast<int>(selector));
  // A missing track or a negative rating skips only the write; the popup is still rendered again
  // below.
  if (!file.IsNull() && rating >= 0) file.SetRating(rating);
  // Passing true reloads the skin first. If that load fails there is no new picture, and the
  // redraw is skipped.
  if (PopulatePopup(tracks, true)) {
    desktop::RedrawWindow(GetPopup()->Hwnd(), desktop::RDW_INVALIDATE | desktop::RDW_ERASE | desktop::RDW_UPDATENOW);
  }
}

void SnapToOrigin() {
  // While this is set, ShowPopup places the popup at savedPosition, so without clearing it the
  // next showing would undo the snap.
  ControllerState::Instance().moved = false;
  const auto popup = GetPopup();
  popup->SetPosition(GetConfig()->Position);
  popup->Place();
}

void OpenAboutBox() {
  const AboutContext context{HostState::Instance().version.text, MainSettingsPath(), TheSettings().Path};
  ShowAboutBox(context, Plugin().controlWindow);
}

void HidePopup() { GetPopup()->HideAndRestoreFocus(); }

void SwitchSkin(int index) {
  HidePopup();
  SelectSkin(index);
  // Has to follow SelectSkin, so that the new popup is made with the new choice already in force.
  GetPopup(true);
  ShowPopupForCurrentTrack();
}

void OnHotKey(uint32_t identifier) {
  const auto hotkey = FindHotkey(identifier);
  if (!hotkey) return;
  // Lives until the function returns, so the mark set for the show hotkey is still there when
  // FullscreenAllows reads it during the showing.
  const ShowHotkeyMark mark;
  switch (hotkey->Kind()) {
    case HotkeyKind::TogglePopup: {
      bool& enabled = TheSettings().EnablePopup;
      // Flipped before ShowOrHide because DisplayTrack skips the popup while EnablePopup is false;
      // in the other order, switching it on would show nothing.
      enabled = !enabled;
      ShowOrHide(enabled);
      break;
    }
    case HotkeyKind::ShowPopup:
      // Set before the showing starts: with PopupOnFullscreen at "onhotkey", this is what lets the
      // popup appear over the host's full-screen display.
      ControllerState::Instance().showHotkey = true;
      ShowOrHide(!GetPopup()->IsVisible());
      break;
    case HotkeyKind::ToggleSound:
      SwitchSound();
      break;
    case HotkeyKind::Paste: {
      const CMJTracks tracks = CurrentTracks();
      if (tracks.Current().IsNull()) break;
      std::string text;
      ExpandTokens(tracks, hotkey->Tokens(), TheApplicationTokens(), text, HostPlayback{});
      PasteText(text);
      break;
    }
    case HotkeyKind::LogOnDemand: {
      const CMJTracks tracks = CurrentTracks();
      if (!tracks.Current().IsNull()) LogTrack(tracks, true);
      break;
    }
  }
}

}  // namespace tb
