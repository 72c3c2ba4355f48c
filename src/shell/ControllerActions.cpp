#include "shell/ControllerActions.h"

#include "controller/Actions.h"
#include "controller/DisplayTrack.h"
#include "controller/PopupEvents.h"
#include "popup/PopupEvent.h"
#include "plugin/Trace.h"

namespace tb {
namespace {

// A request is an entry point of its own: whatever goes wrong has been shown
// by a crash guard or a fatal message and must not leave the window
// procedure.
template <class F>
void Guarded(const char* what, F&& body) {
  try {
    body();
  } catch (...) {
    Trace("%s: stopped by a failure", what);
  }
}

}  // namespace

void ControllerActions::OpenAboutBox() { tb::OpenAboutBox(); }

void ControllerActions::OnHotKey(int id) { Guarded("hotkey", [id] { tb::OnHotKey(static_cast<uint32_t>(id)); }); }

void ControllerActions::HidePopup() { Guarded("hide popup", [] { tb::HidePopup(); }); }

void ControllerActions::ShowPopupForCurrentTrack() {
  Guarded("show popup", [] { tb::ShowPopupForCurrentTrack(); });
}

desktop::LRESULT ControllerActions::OnPopupEvent(desktop::LPARAM record) {
  PopupEvent& event = PopupEventFromLParam(record);
  Guarded("popup event", [&event] { tb::OnPopupEvent(event); });
  return event.result;
}

desktop::LRESULT ControllerActions::UnhandledPopupEventResult(desktop::LPARAM record) { return PopupEventFromLParam(record).result; }

void ControllerActions::SwitchSkin(int index) { Guarded("switch skin", [index] { tb::SwitchSkin(index); }); }

}  // namespace tb
