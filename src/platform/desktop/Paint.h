#pragma once

#include "platform/desktop/Types.h"
#include "platform/gfx/Bitmap.h"

// Painting. Every window draws into its surface, a bitmap the size of its
// rectangle that the desktop keeps for presenting and composing the screen.
// The desktop asks for drawing with four messages, each carrying the surface
// in wParam (SurfaceFromWParam):
// - WM_ERASEBKGND at once when a visible window is shown, resized or
//   invalidated with erasing, and before its WM_PAINT when still due;
// - WM_PAINT when the window is invalid and the loop finds no posted
//   message waiting (BeginPaint also gives the surface);
// - WM_PRINT and WM_PRINTCLIENT when the desktop needs the window's picture
//   now, as the window animations do.
namespace desktop {

constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_PRINT = 0x0317;
constexpr UINT WM_PRINTCLIENT = 0x0318;

// WM_PRINT options (lParam).
constexpr LPARAM PRF_CLIENT = 0x0004;
constexpr LPARAM PRF_ERASEBKGND = 0x0008;

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_UPDATENOW = 0x0100;

inline WPARAM SurfaceToWParam(gfx::Bitmap* surface) { return reinterpret_cast<WPARAM>(surface); }
// The surface travels in wParam as a device context handle does.
inline gfx::Bitmap* SurfaceFromWParam(WPARAM wParam) {
  return reinterpret_cast<gfx::Bitmap*>(wParam);  // NOLINT(performance-no-int-to-ptr)
}

// Marks the whole window as needing a paint, and an erase first when erase
// is true. False for a handle that is not a live window.
bool InvalidateRect(HWND hwnd, bool erase);

// Delivers the window's due erase and paint now, if it is visible.
bool UpdateWindow(HWND hwnd);

// RDW_INVALIDATE (with RDW_ERASE) invalidates the whole window; with
// RDW_UPDATENOW the due erase and paint are delivered before it returns.
bool RedrawWindow(HWND hwnd, UINT flags);

// The surface to draw into while handling WM_PAINT; null for a handle that
// is not a live window.
gfx::Bitmap* BeginPaint(HWND hwnd);

// What the window last drew; null when it has not drawn yet.
const gfx::Bitmap* GetWindowSurface(HWND hwnd);

}  // namespace desktop
