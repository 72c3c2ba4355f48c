/*
 * Carries out combined move, size, stacking, visibility and activation requests, and guards which
 * window may hold the foreground. The window table does the stacking and presentation applies the
 * rectangle and visibility. Activation comes last because only a visible window is accepted, so
 * one shown by the same call already qualifies.
 */
#include "platform/desktop/WindowPos.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Presentation.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"

namespace desktop {
namespace {

void Restack(HWND hwnd, HWND insertAfter) {
  WindowTable& table = Desktop::Instance().Windows();
  const WindowData* w = table.Find(hwnd);
  if (!w || w->parent != kNoWindow) return;
  // A copy, since ZOrder() returns a reference to the list that the calls below rearrange.
  const std::vector<HWND> before = table.ZOrder();
  const UINT exBefore = w->exStyle;
  if (insertAfter == HWND_TOPMOST) {
    table.Raise(hwnd, true);
  } else if (insertAfter == HWND_NOTOPMOST) {
    table.Raise(hwnd, false);
  } else if (insertAfter == HWND_TOP) {
    table.Raise(hwnd, (exBefore & WS_EX_TOPMOST) != 0);
  } else if (insertAfter == HWND_BOTTOM) {
    table.Lower(hwnd);
  } else {
    table.PlaceBelow(hwnd, insertAfter);
  }
  // The style is compared as well: a lone window entering the top-most band changes its style but
  // not the order.
  if (table.ZOrder() != before || table.Find(hwnd)->exStyle != exBefore) {
    presentation::Announce(hwnd, WindowEventKind::ZOrder);
  }
}

}  // namespace

bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  const WindowData* w = Desktop::Instance().Windows().Find(hwnd);
  if (!w) return false;
  Rect rect = w->rect;
  if ((flags & SWP_NOMOVE) == 0) rect = rect.Offset(x - rect.left, y - rect.top);
  // Starts from the corner the line above may have moved, so either flag works without the other.
  if ((flags & SWP_NOSIZE) == 0) rect = Rect::FromXywh(rect.left, rect.top, cx, cy);
  const bool redraw = (flags & SWP_NOREDRAW) == 0;
  if ((flags & SWP_NOZORDER) == 0) Restack(hwnd, insertAfter);
  presentation::SetRect(hwnd, rect, redraw);
  if ((flags & SWP_SHOWWINDOW) != 0) {
    presentation::SetVisible(hwnd, true);
  } else if ((flags & SWP_HIDEWINDOW) != 0) {
    presentation::SetVisible(hwnd, false);
  }
  if ((flags & SWP_NOACTIVATE) == 0) SetForegroundWindow(hwnd);
  return IsWindow(hwnd);
}

HWND GetForegroundWindow() {
  const HWND hwnd = Desktop::Instance().Foreground();
  // The stored handle can outlive its window, so it is checked on each read.
  return IsWindow(hwnd) ? hwnd : kNoWindow;
}

bool SetForegroundWindow(HWND hwnd) {
  if (!IsWindowVisible(hwnd) || GetParent(hwnd) != kNoWindow) return false;
  Desktop::Instance().SetForeground(hwnd);
  return true;
}

}  // namespace desktop
