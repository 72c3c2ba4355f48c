/*
 * Runs a small message loop of its own until the press is settled. Undecided messages are
 * dispatched from here, so the window goes on working meanwhile.
 */
#include "popup/DragDetect.h"

#include "platform/desktop/Input.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/System.h"

namespace tb {

using namespace desktop;

bool DetectDrag(HWND hwnd, gfx::Point client, MSG& out) {
  gfx::Point screen = client;
  // Done before SetCapture, so this return has no capture to release; out is left untouched.
  if (!ClientToScreen(hwnd, screen)) return false;
  SetCapture(hwnd);
  const int dx = GetSystemMetrics(SM_CXDRAG);
  const int dy = GetSystemMetrics(SM_CYDRAG);
  // In screen coordinates. With a metric of 4 and a press at x = 100, the edges are 96 and 105.
  const Rect area{screen.x - dx, screen.y - dy, screen.x + 1 + dx, screen.y + 1 + dy};
  bool drag = false;
  for (;;) {
    MSG message;
    if (!PeekMessage(message, hwnd, PM_REMOVE)) {
      WaitMessage(hwnd);
      continue;
    }
    out = message;
    const UINT m = message.message;
    if (m == WM_QUIT || m == WM_CANCELMODE || m == WM_LBUTTONUP || m == WM_RBUTTONUP) break;
    if (m == WM_MOUSEMOVE) {
      gfx::Point at = PointFromLParam(message.lParam);
      ClientToScreen(hwnd, at);
      // Both candidates are screen points, as area is; the lParam point had to be converted first.
      drag = area.Contains(message.input ? message.point : at);
      break;
    }
    TranslateMessage(message);
    DispatchMessage(message);
  }
  ReleaseCapture();
  return drag;
}

}  // namespace tb
