#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/Types.h"
#include "platform/desktop/WindowProc.h"

// Windows: creation and destruction with the messages that go with them, the
// properties the plug-in reads and changes, and finding windows.
namespace desktop {

struct CreateParams {
  std::string className;
  std::string title;
  UINT style = 0;
  UINT exStyle = 0;
  // In the parent's client coordinates for a child window.
  Rect rect;
  // Required for a WS_CHILD window.
  HWND parent = kNoWindow;
  // The control id of a child window (GetDlgItem, WM_COMMAND).
  int id = 0;
  // Null gives the default procedure, which handles nothing.
  WindowProc proc;
  // Handed to WM_CREATE through the CreateParams its lParam points to.
  void* createParam = nullptr;
};

// Creates the window and sends it WM_CREATE (lParam: the address of params)
// and then WM_SIZE with its size. A WM_CREATE result of -1 destroys the
// window again and gives kNoWindow, as does a WS_CHILD window without a live
// parent. A window made with WS_VISIBLE waits for its erase and paint.
HWND CreateWindowEx(const CreateParams& params);

// Sends WM_DESTROY to the window and then to each of its children (children
// of children after them), kills their timers, drops the messages posted to
// them and invalidates the handles; windows a WM_DESTROY handler makes in the
// tree go with it. False for a handle that is not a live window or that is
// already being destroyed (a WM_DESTROY handler destroying its own window).
bool DestroyWindow(HWND hwnd);

// The default handling: WM_SETCURSOR over the client area sets the window
// class's cursor, WM_CANCELMODE ends a capture the window holds; anything
// else is left alone. The result is 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

bool IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
std::string GetClassName(HWND hwnd);
std::string GetWindowText(HWND hwnd);
bool SetWindowText(HWND hwnd, std::string_view text);
UINT GetStyle(HWND hwnd);
UINT GetExStyle(HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
// The child of parent with the control id, or kNoWindow.
HWND GetDlgItem(HWND parent, int id);
std::vector<HWND> GetChildren(HWND hwnd);

// The window's rectangle in screen coordinates.
Rect GetWindowRect(HWND hwnd);
// The client area: (0, 0, width, height).
Rect GetClientRect(HWND hwnd);

// Moves and sizes the window (in its parent's client coordinates); sends
// WM_MOVE when the position changed and WM_SIZE when the size changed. A
// visible window whose size changed is asked to redraw when repaint is true.
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);

// Shows or hides the window (SW_ constants); the result says whether it was
// visible before. SW_SHOW, SW_SHOWNORMAL, SW_RESTORE and SW_MAXIMIZE also
// make a top-level window the foreground window; SW_SHOWNA,
// SW_SHOWNOACTIVATE and SW_MINIMIZE do not (a minimised foreground window
// loses the foreground). SW_MINIMIZE and SW_SHOWMINIMIZED minimise the
// window, SW_MAXIMIZE maximises it, SW_RESTORE and SW_SHOWNORMAL give it its
// own rectangle again; the others keep its show state.
bool ShowWindow(HWND hwnd, int command);
// The window's show state: minimised, maximised.
bool IsIconic(HWND hwnd);
bool IsZoomed(HWND hwnd);

// Replaces the extended styles and returns the old ones. Clearing
// WS_EX_LAYERED drops the window's layered opacity.
UINT SetExStyle(HWND hwnd, UINT exStyle);

// Named values kept on the window until it is destroyed; GetProp gives 0
// for a name not set. Setting and removing are announced to the backend (a
// Property event naming the property), which is how an observer outside a
// program learns what the program publishes about its window.
bool SetProp(HWND hwnd, std::string_view name, LPARAM value);
LPARAM GetProp(HWND hwnd, std::string_view name);
// Removes the property and returns its value (0 when it was not set).
LPARAM RemoveProp(HWND hwnd, std::string_view name);

// True when the window and all its ancestors have WS_VISIBLE.
bool IsWindowVisible(HWND hwnd);

// The topmost top-level window whose class name and title match, each
// ignoring ASCII case; an absent criterion matches every window. Hidden
// windows are found too; child windows are not.
HWND FindWindow(std::optional<std::string_view> className, std::optional<std::string_view> title);
// The same search going on below after in the z-order (kNoWindow: from the
// top), so that calling it with each window found visits every match once.
// kNoWindow when nothing matches below after, or when after is not a live
// top-level window.
HWND FindWindowEx(HWND after, std::optional<std::string_view> className, std::optional<std::string_view> title);

}  // namespace desktop
