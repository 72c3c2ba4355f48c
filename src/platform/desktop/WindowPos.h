#pragma once

#include "platform/desktop/Types.h"

// Moving, sizing, showing and stacking a window in one call, and the window
// that has the user's attention.
namespace desktop {

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// The places in the z-order SetWindowPos takes besides a window handle.
constexpr HWND HWND_TOP{0};
constexpr HWND HWND_BOTTOM{1};
constexpr HWND HWND_TOPMOST{0xFFFFFFFF};
constexpr HWND HWND_NOTOPMOST{0xFFFFFFFE};

// Changes what the flags do not exclude: the position (x, y) unless
// SWP_NOMOVE, the size (cx, cy) unless SWP_NOSIZE, the place in the z-order
// unless SWP_NOZORDER (HWND_TOPMOST: top of the top-most band, HWND_TOP: top
// of the window's band, HWND_NOTOPMOST: top of the lower band, HWND_BOTTOM:
// bottom, a window: right below it), then shows or hides the window for
// SWP_SHOWWINDOW or SWP_HIDEWINDOW. Without SWP_NOACTIVATE a visible
// top-level window becomes the foreground window. A visible window that is
// shown or resized is asked to erase at once and to paint later, unless
// SWP_NOREDRAW. The z-order applies to top-level windows only.
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);

// The window with the user's attention; kNoWindow when there is none.
HWND GetForegroundWindow();
// Gives a visible top-level window the user's attention; false otherwise.
bool SetForegroundWindow(HWND hwnd);

}  // namespace desktop
