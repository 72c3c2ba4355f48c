#pragma once

#include <cstdint>

#include "platform/desktop/Messages.h"
#include "platform/desktop/Types.h"

// Mouse input as programs see it. The user's moves, presses, releases and
// wheel turns reach the desktop from its backend (InputEvents.h) and become
// mouse messages for the window that holds the capture, else for the topmost
// visible window whose shape holds the pointer. They are posted like any
// other message; when the loop takes one, the window first gets
// WM_MOUSEACTIVATE (for a press) and WM_SETCURSOR with its hit-test code
// (unless a window holds the capture), then the message itself. While a
// message is handled, GetKeyState reports the buttons as they were when its
// input happened.
namespace desktop {

constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_MOUSELEAVE = 0x02A3;

// Button and key flags in the wParam of mouse messages.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_MBUTTON = 0x0010;

// Virtual keys of the mouse buttons, for GetKeyState.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;

// Hit-test codes (the low word of WM_SETCURSOR's lParam). The desktop's
// windows have no frame, so a point over a window is in its client area.
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;

// WM_MOUSEACTIVATE results: MA_NOACTIVATE keeps the window from becoming
// the foreground window.
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_NOACTIVATE = 3;

// TrackMouseEvent flags and the system's hover time.
constexpr UINT TME_HOVER = 0x00000001;
constexpr UINT TME_LEAVE = 0x00000002;
constexpr UINT TME_CANCEL = 0x80000000;
constexpr Millis kHoverTime = 400;
// Two presses of one button this close in time and place are a double click
// for a window whose class has CS_DBLCLKS.
constexpr Millis kDoubleClickTime = 500;

// The mouse buttons the desktop knows.
enum class MouseButton { Left, Right, Middle };

// The window that gets every mouse message from now on, wherever the
// pointer is, until ReleaseCapture; returns the previous holder. A window
// holding the capture gets no WM_MOUSELEAVE while it holds it.
HWND SetCapture(HWND hwnd);
// Ends the capture; the window under the pointer is found anew (a tracked
// window the pointer has left then gets its WM_MOUSELEAVE).
bool ReleaseCapture();
HWND GetCapture();

// Bit 0x8000 set: the key (a VK_ mouse button) was down when the input of
// the message being handled happened; outside any mouse message, the
// button's state now.
std::int16_t GetKeyState(int virtualKey);

// Asks for WM_MOUSEHOVER (after the pointer rested kHoverTime milliseconds
// over the window, once) and WM_MOUSELEAVE (when the pointer leaves it, once;
// at once when it is not over the window). TME_CANCEL takes the request
// back. False for a handle that is not a live window.
bool TrackMouseEvent(HWND hwnd, UINT flags);

// Converts between a window's client coordinates and screen coordinates.
// False for a handle that is not a live window.
bool ScreenToClient(HWND hwnd, Point& point);
bool ClientToScreen(HWND hwnd, Point& point);

// The innermost visible window whose rectangle and shape hold the screen
// point, searching top-level windows from the top of the z-order;
// kNoWindow over the bare desktop.
HWND WindowFromPoint(Point screen);

// The point packed in a mouse message's lParam: two signed 16-bit halves.
constexpr LPARAM PointToLParam(Point p) { return MakeLParam(static_cast<UINT>(p.x), static_cast<UINT>(p.y)); }
constexpr Point PointFromLParam(LPARAM lParam) {
  return {static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
}

// The wheel distance in the high word of WM_MOUSEWHEEL's wParam, and its
// key flags in the low word.
constexpr std::int16_t WheelDelta(WPARAM wParam) { return static_cast<std::int16_t>((wParam >> 16) & 0xFFFF); }
constexpr UINT WheelKeys(WPARAM wParam) { return static_cast<UINT>(wParam & 0xFFFF); }

}  // namespace desktop
