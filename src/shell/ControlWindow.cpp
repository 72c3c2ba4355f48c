/*
 * Runs the control's child window and its About button, and turns window messages into calls on
 * actions_. WindowProc looks each message up in kMessageTable, which also says which messages are
 * held back while the skins menu flag in the shared plug-in state is set. The window handle is
 * stored when WM_CREATE arrives and cleared on WM_DESTROY, and the other methods take it as the
 * sign that a window exists.
 */
#include "shell/ControlWindow.h"

#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "plugin/PluginState.h"

namespace tb {

using namespace desktop;

// After the message come the flag that holds it back while a menu is open, the handler, an
// optional test of the parameters, and an optional handler that supplies the result while it is
// held back.
const ControlWindow::Entry ControlWindow::kMessageTable[] = {
    {WM_CREATE, false, &ControlWindow::OnCreate, nullptr, nullptr},
    {WM_DESTROY, false, &ControlWindow::OnDestroy, nullptr, nullptr},
    {WM_SIZE, false, &ControlWindow::OnSize, nullptr, nullptr},
    {WM_COMMAND, true, &ControlWindow::OnAbout, &ControlWindow::IsAboutClick, nullptr},
    {WM_TIMER, false, &ControlWindow::OnTimer, nullptr, nullptr},
    {WM_HOTKEY, true, &ControlWindow::OnHotKey, nullptr, nullptr},
    {UM_HIDE_POPUP, true, &ControlWindow::OnHidePopup, nullptr, nullptr},
    {UM_SHOW_POPUP, true, &ControlWindow::OnShowPopup, nullptr, nullptr},
    {UM_SELECT_SKIN, true, &ControlWindow::OnSelectSkin, nullptr, nullptr},
    {UM_POPUP_EVENT, true, &ControlWindow::OnPopupEvent, nullptr, &ControlWindow::UnhandledPopupEvent},
};

bool ControlWindow::Create(HWND parent, const Rect& rect) {
  if (hwnd_ != kNoWindow) return false;
  CreateParams params;
  params.className = "MCInterface";
  params.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  params.rect = rect;
  params.parent = parent;
  // The procedure captures this, so the object must outlive its window; the owning control calls
  // Destroy in its destructor for that reason.
  params.proc = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(hwnd, message, wParam, lParam);
  };
  // The handle is not stored here, because WindowProc has already taken it from WM_CREATE.
  return CreateWindowEx(params) != kNoWindow;
}

void ControlWindow::Destroy() {
  if (hwnd_ != kNoWindow) DestroyWindow(hwnd_);
}

LRESULT ControlWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // This has to come before the table lookup, since OnCreate uses hwnd_ as the button's parent.
  if (message == WM_CREATE) hwnd_ = hwnd;
  for (const Entry& entry : kMessageTable) {
    if (entry.message != message) continue;
    // A rejected message keeps searching and, with no other entry for it, reaches DefWindowProc.
    // That is the way of a WM_COMMAND that is not from the button.
    if (entry.accepts && !(this->*entry.accepts)(wParam, lParam)) continue;
    // A message held back does not go to DefWindowProc: it is answered with 0 or with the result
    // of its swallowed handler.
    if (entry.guarded && Plugin().menuOpen)
      return entry.swallowed ? (this->*entry.swallowed)(wParam, lParam) : 0;
    return (this->*entry.handle)(wParam, lParam);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT ControlWindow::OnCreate(WPARAM, LPARAM) {
  Plugin().controlWindow = hwnd_;
  CreateParams button;
  button.className = "Button";
  button.title = "&About";
  button.style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
  button.rect = {0, 0, kAboutButtonWidth, kAboutButtonHeight};
  button.parent = hwnd_;
  button.id = kAboutButtonId;
  button_ = CreateWindowEx(button);
  return 0;
}

LRESULT ControlWindow::OnDestroy(WPARAM, LPARAM) {
  // The shared handle is cleared only if it is still this window's, as another control's window
  // may have replaced it since.
  if (Plugin().controlWindow == hwnd_) Plugin().controlWindow = kNoWindow;
  hwnd_ = kNoWindow;
  button_ = kNoWindow;
  return 0;
}

LRESULT ControlWindow::OnSize(WPARAM, LPARAM lParam) {
  const int width = static_cast<int>(LoWord(static_cast<std::uintptr_t>(lParam)));
  const int height = static_cast<int>(HiWord(static_cast<std::uintptr_t>(lParam)));
  // Without a button, or with a width or height of zero, there is nothing to lay out, and the
  // button keeps its last position.
  if (button_ == kNoWindow || width == 0 || height == 0) return 0;
  const Rect r = GetClientRect(button_);
  MoveWindow(button_, width / 2 - r.Width(), (height - r.Height()) / 2, r.Width(), r.Height(), true);
  return 0;
}

bool ControlWindow::IsAboutClick(WPARAM wParam, LPARAM lParam) const {
  // The id alone is not enough: a menu command can carry the same number, but only a control's
  // message has the control's handle in lParam.
  return button_ != kNoWindow && LoWord(wParam) == kAboutButtonId && LParamToHandle(lParam) == button_;
}

LRESULT ControlWindow::OnAbout(WPARAM, LPARAM) {
  actions_.OpenAboutBox();
  return 0;
}

// Timer messages end here and do not reach DefWindowProc.
LRESULT ControlWindow::OnTimer(WPARAM, LPARAM) { return 0; }

LRESULT ControlWindow::OnHotKey(WPARAM wParam, LPARAM) {
  actions_.OnHotKey(static_cast<int>(wParam));
  return 0;
}

LRESULT ControlWindow::OnHidePopup(WPARAM, LPARAM) {
  actions_.HidePopup();
  return 0;
}

LRESULT ControlWindow::OnShowPopup(WPARAM, LPARAM) {
  actions_.ShowPopupForCurrentTrack();
  return 0;
}

LRESULT ControlWindow::OnSelectSkin(WPARAM wParam, LPARAM) {
  // Going through the signed type keeps negative indexes: a wParam with all bits set becomes -1,
  // which asks for a random skin.
  actions_.SwitchSkin(static_cast<int>(static_cast<std::intptr_t>(wParam)));
  return 0;
}

LRESULT ControlWindow::OnPopupEvent(WPARAM, LPARAM lParam) { return actions_.OnPopupEvent(lParam); }

// The sender reads the result even while a menu is open, so it gets the record's own result field
// in place of a plain 0.
LRESULT ControlWindow::UnhandledPopupEvent(WPARAM, LPARAM lParam) {
  return actions_.UnhandledPopupEventResult(lParam);
}

}  // namespace tb
