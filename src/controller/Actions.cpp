#include "controller/Actions.h"

#include "controller/ControllerState.h"
#include "controller/DisplayTrack.h"
#include "controller/Holders.h"
#include "host/HostAccess.h"
#include "hotkeys/HotkeyTable.h"
#include "popup/CPopup.h"
#include "publishing/Paste.h"
#include "publishing/TrackLog.h"
#include "settings/Settings.h"
#include "settings/SkinChoice.h"
#include "tokens/ExpandTokens.h"

namespace tb {
namespace {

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

}  // namespace

void HidePopup() { GetPopup()->HideAndRestoreFocus(); }

void SwitchSkin(int index) {
  HidePopup();
  SelectSkin(index);
  GetPopup(true);
  ShowPopupForCurrentTrack();
}

void OnHotKey(uint32_t identifier) {
  const auto hotkey = FindHotkey(identifier);
  if (!hotkey) return;
  const ShowHotkeyMark mark;
  switch (hotkey->Kind()) {
    case HotkeyKind::TogglePopup: {
      bool& enabled = TheSettings().EnablePopup;
      enabled = !enabled;
      ShowOrHide(enabled);
      break;
    }
    case HotkeyKind::ShowPopup:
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
