#pragma once

#include "shell/ControlActions.h"

// The control window's requests as the plug-in answers them today. The
// popup, the actions, the hotkeys and the About box are not part of the
// plug-in yet, so there is nothing for a request to act on: each one is
// accepted and leaves everything as it is, and a popup event is answered
// with 0.
namespace tb {

class ControllerActions final : public ControlActions {
 public:
  void OpenAboutBox() override {}
  void OnHotKey(int) override {}
  void HidePopup() override {}
  void ShowPopupForCurrentTrack() override {}
  void SwitchSkin(int) override {}
  desktop::LRESULT OnPopupEvent(desktop::LPARAM) override { return 0; }
  desktop::LRESULT UnhandledPopupEventResult(desktop::LPARAM) override { return 0; }
};

}  // namespace tb
