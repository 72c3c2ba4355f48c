#pragma once

#include "shell/ControlActions.h"

// The control window's requests answered by the controller.
namespace tb {

class ControllerActions final : public ControlActions {
 public:
  void OpenAboutBox() override;
  void OnHotKey(int id) override;
  void HidePopup() override;
  void ShowPopupForCurrentTrack() override;
  void SwitchSkin(int index) override;
  desktop::LRESULT OnPopupEvent(desktop::LPARAM record) override;
  desktop::LRESULT UnhandledPopupEventResult(desktop::LPARAM record) override;
};

}  // namespace tb
