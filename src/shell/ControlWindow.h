#pragma once

#include "platform/desktop/Types.h"
#include "shell/ControlActions.h"

// The control's window: a child of the host's window that is the message
// window of the whole plug-in, with the "&About" push button in its middle.
// While it exists its handle is the plug-in's control window. Its messages
// go through one table; the entries marked guarded do nothing while one of
// the plug-in's menus is open, but still report the message as handled.
namespace tb {

class ControlWindow {
 public:
  // The button's control id and size.
  static constexpr int kAboutButtonId = 4096;
  static constexpr int kAboutButtonWidth = 160;
  static constexpr int kAboutButtonHeight = 22;

  explicit ControlWindow(ControlActions& actions) : actions_(actions) {}
  ~ControlWindow() { Destroy(); }
  ControlWindow(const ControlWindow&) = delete;
  ControlWindow& operator=(const ControlWindow&) = delete;

  // Creates the window (WM_CREATE, then WM_SIZE) at rect in parent's client
  // coordinates; false when it cannot be created or already exists.
  bool Create(desktop::HWND parent, const desktop::Rect& rect);
  void Destroy();

  desktop::HWND Hwnd() const { return hwnd_; }
  desktop::HWND AboutButton() const { return button_; }

 private:
  using Handler = desktop::LRESULT (ControlWindow::*)(desktop::WPARAM, desktop::LPARAM);
  using Filter = bool (ControlWindow::*)(desktop::WPARAM, desktop::LPARAM) const;
  struct Entry {
    desktop::UINT message;
    bool guarded;
    Handler handle;
    // Null: the entry takes every message with its number.
    Filter accepts;
    // The result of a guarded message while a menu is open; null: 0.
    Handler swallowed;
  };
  static const Entry kMessageTable[];

  desktop::LRESULT WindowProc(desktop::HWND hwnd, desktop::UINT message, desktop::WPARAM wParam,
                              desktop::LPARAM lParam);

  desktop::LRESULT OnCreate(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnDestroy(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnSize(desktop::WPARAM, desktop::LPARAM);
  bool IsAboutClick(desktop::WPARAM wParam, desktop::LPARAM lParam) const;
  desktop::LRESULT OnAbout(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnTimer(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnHotKey(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnHidePopup(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnShowPopup(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnSelectSkin(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnPopupEvent(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT UnhandledPopupEvent(desktop::WPARAM, desktop::LPARAM);

  ControlActions& actions_;
  desktop::HWND hwnd_ = desktop::kNoWindow;
  desktop::HWND button_ = desktop::kNoWindow;
};

}  // namespace tb
