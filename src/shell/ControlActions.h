#pragma once

#include "platform/desktop/Types.h"

// What the control window's messages ask of the rest of the plug-in. The
// control window only decides whether a message runs (the menu-open flag)
// and passes it on; the controller does the work.
namespace tb {

class ControlActions {
 public:
  virtual ~ControlActions() = default;

  // The "&About" button was pressed.
  virtual void OpenAboutBox() = 0;
  // A registered hotkey with this id was pressed.
  virtual void OnHotKey(int id) = 0;
  virtual void HidePopup() = 0;
  virtual void ShowPopupForCurrentTrack() = 0;
  // A skin index into the skins list; negative: a random skin.
  virtual void SwitchSkin(int index) = 0;
  // record is the address of the popup's event record; the result is the
  // record's result field after handling.
  virtual desktop::LRESULT OnPopupEvent(desktop::LPARAM record) = 0;
  // The record's result field as it is, for an event that is not handled.
  virtual desktop::LRESULT UnhandledPopupEventResult(desktop::LPARAM record) = 0;
};

}  // namespace tb
