#pragma once

#include "shell/ControlActions.h"

// The control window's requests answered by the controller. The About box
// and the popup's mouse events come with their own modules; until then the
// About button does nothing and a popup event is answered with 0.
namespace tb {

class ControllerActions final : public ControlActions {
 public:
  void OpenAboutBox() override {}
  void OnHotKey(int id) override;
  void HidePopup() override;
  void ShowPopupForCurrentTrack() override;
  void SwitchSkin(int index) override;
  desktop::LRESULT OnPopupEvent(desktop::LPARAM) override { return 0; }
  desktop::LRESULT UnhandledPopupEventResult(desktop::LPARAM) override { return 0; }
};

}  // namespace tb
