/*
 * Turns paint requests into marks on the window's record and, when asked to act at once, into a
 * call of PaintNow. Each function looks the handle up anew and reports failure for one that is not
 * found.
 */
#include "platform/desktop/Paint.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Presentation.h"

namespace desktop {

bool InvalidateRect(HWND hwnd, bool erase) {
  WindowData* w = Desktop::Instance().Windows().Find(hwnd);
  if (!w) return false;
  w->needsPaint = true;
  // An erase already due stays due when a later call passes erase as false.
  w->needsErase = w->needsErase || erase;
  return true;
}

bool UpdateWindow(HWND hwnd) {
  if (!Desktop::Instance().Windows().Find(hwnd)) return false;
  presentation::PaintNow(hwnd);
  return true;
}

bool RedrawWindow(HWND hwnd, UINT flags) {
  if ((flags & RDW_INVALIDATE) != 0 && !InvalidateRect(hwnd, (flags & RDW_ERASE) != 0)) return false;
  if ((flags & RDW_UPDATENOW) != 0) return UpdateWindow(hwnd);
  return Desktop::Instance().Windows().Find(hwnd) != nullptr;
}

gfx::Bitmap* BeginPaint(HWND hwnd) {
  WindowData* w = Desktop::Instance().Windows().Find(hwnd);
  return w ? &presentation::Surface(*w) : nullptr;
}

const gfx::Bitmap* GetWindowSurface(HWND hwnd) {
  const WindowData* w = Desktop::Instance().Windows().Find(hwnd);
  return w && w->surface ? &*w->surface : nullptr;
}

}  // namespace desktop
