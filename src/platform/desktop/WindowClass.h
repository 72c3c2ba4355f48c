#pragma once

#include <string>
#include <string_view>

#include "platform/desktop/Types.h"

// Window classes: a name registered once per process with its class styles
// and cursor. A window created with a registered class name belongs to it;
// windows of unregistered names (the core's own controls, test windows) work
// as before, with no class styles.
namespace desktop {

// Class styles.
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_DROPSHADOW = 0x00020000;

struct WindowClass {
  std::string name;
  UINT style = 0;
  HCURSOR cursor = kNoCursor;
};

// Registers the class; false when a class of that name (ignoring ASCII
// case) is registered already.
bool RegisterClass(const WindowClass& windowClass);
bool IsClassRegistered(std::string_view name);

// The class styles of the window's class; 0 for a window of an unregistered
// class. SetClassStyle changes them for every window of the class and
// returns the old ones (0 and no change for an unregistered class).
UINT GetClassStyle(HWND hwnd);
UINT SetClassStyle(HWND hwnd, UINT style);
HCURSOR GetClassCursor(HWND hwnd);

}  // namespace desktop
