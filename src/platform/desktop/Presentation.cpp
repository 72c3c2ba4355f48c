/*
 * Carries a change of a window through its record, its messages, its surface and the backend.
 * SetRect stores the new state first, then sends the messages, then announces. Expose marks erase
 * and paint as due; EraseNow and PaintNow clear those marks as they send, and both go through
 * SendPaintMessage, which gets the bitmap from Surface. A window procedure may destroy its own
 * window, so code that goes on after a send checks or looks up the handle again.
 */
#include "platform/desktop/Presentation.h"

#include <algorithm>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/InputEvents.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "platform/gfx/SysColour.h"

namespace desktop::presentation {
namespace {

WindowData* Find(HWND hwnd) { return Desktop::Instance().Windows().Find(hwnd); }

// A window's surface before it has drawn anything shows the face colour.
std::uint32_t BlankPixel() { return gfx::PixelFromColour(gfx::SysColour(gfx::kSysColourBtnFace)); }

LPARAM SizeParam(const Rect& r) {
  return MakeLParam(static_cast<UINT>(r.Width()), static_cast<UINT>(r.Height()));
}

void SendPaintMessage(HWND hwnd, UINT message) {
  WindowData* w = Find(hwnd);
  if (!w) return;
  gfx::Bitmap* surface = &Surface(*w);
  SendMessage(hwnd, message, SurfaceToWParam(surface), message == WM_PRINT ? PRF_CLIENT | PRF_ERASEBKGND : 0);
  // The procedure may have destroyed the window, and Announce reads its rectangle.
  if (IsWindow(hwnd)) Announce(hwnd, WindowEventKind::Painted);
}

}  // namespace

void Announce(HWND hwnd, WindowEventKind kind, std::string property, UINT animation) {
  WindowEvent event;
  event.kind = kind;
  event.hwnd = hwnd;
  event.rect = GetWindowRect(hwnd);
  event.property = std::move(property);
  event.animation = animation;
  Desktop::Instance().CurrentBackend().WindowChanged(event);
}

bool SetVisible(HWND hwnd, bool visible) {
  WindowData* w = Find(hwnd);
  if (!w || ((w->style & WS_VISIBLE) != 0) == visible) return false;
  if (visible) {
    w->style |= WS_VISIBLE;
  } else {
    w->style &= ~WS_VISIBLE;
    // A hidden window gives up the foreground before the backend hears that it is hidden.
    if (Desktop::Instance().Foreground() == hwnd) Desktop::Instance().SetForeground(kNoWindow);
    input::WindowHidden(hwnd);
  }
  Announce(hwnd, visible ? WindowEventKind::Shown : WindowEventKind::Hidden);
  if (visible) Expose(hwnd);
  return true;
}

void SetRect(HWND hwnd, const Rect& rect, bool redraw) {
  WindowData* w = Find(hwnd);
  if (!w) return;
  const Rect before = w->rect;
  if (before == rect) return;
  w->rect = rect;
  if (before.left != rect.left || before.top != rect.top) {
    // Each coordinate keeps its low 16 bits, so a left of -10 travels as 0xFFF6.
    SendMessage(hwnd, WM_MOVE, 0, MakeLParam(static_cast<UINT>(rect.left), static_cast<UINT>(rect.top)));
  }
  const bool resized = before.GetSize() != rect.GetSize();
  // WM_MOVE may have ended the window, hence the check here and again before the announcement.
  if (resized && IsWindow(hwnd)) SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, SizeParam(rect));
  if (!IsWindow(hwnd)) return;
  Announce(hwnd, WindowEventKind::Moved);
  if (resized && redraw) Expose(hwnd);
}

void Expose(HWND hwnd) {
  WindowData* w = Find(hwnd);
  if (!w) return;
  w->needsPaint = true;
  w->needsErase = true;
  EraseNow(hwnd);
}

void EraseNow(HWND hwnd) {
  WindowData* w = Find(hwnd);
  if (!w || !w->needsErase || !IsWindowVisible(hwnd)) return;
  // Cleared before the send, so that an erase requested by the procedure itself remains due.
  w->needsErase = false;
  SendPaintMessage(hwnd, WM_ERASEBKGND);
}

bool PaintNow(HWND hwnd) {
  WindowData* w = Find(hwnd);
  if (!w || !w->needsPaint || !IsWindowVisible(hwnd)) return false;
  EraseNow(hwnd);
  w = Find(hwnd);
  // The erase destroyed the window; true still tells PaintOne that a message was delivered.
  if (!w) return true;
  // The window counts as painted once it has been asked, so a procedure
  // that ignores WM_PAINT is not asked again and again.
  w->needsPaint = false;
  SendPaintMessage(hwnd, WM_PAINT);
  return true;
}

bool PaintOne() {
  // Handles are copied out first because painting runs window procedures, which may add or remove
  // windows during the walk. The search stops at the first window that PaintNow accepts; hidden
  // ones return false and keep their mark.
  std::vector<HWND> candidates;
  for (const auto& [hwnd, w] : Desktop::Instance().Windows().All()) {
    if (w.needsPaint) candidates.push_back(hwnd);
  }
  return std::any_of(candidates.begin(), candidates.end(), [](HWND hwnd) { return PaintNow(hwnd); });
}

gfx::Bitmap& Surface(WindowData& window) {
  const Size size{std::max(window.rect.Width(), 0), std::max(window.rect.Height(), 0)};
  if (!window.surface) {
    window.surface.emplace(size.width, size.height, BlankPixel());
  } else if (window.surface->GetSize() != size) {
    // The overlap of old and new picture survives a resize: from 100x50 to 80x60, 80 pixels of 50
    // rows are copied and the last 10 rows stay blank.
    gfx::Bitmap resized(size.width, size.height, BlankPixel());
    const int w = std::min(size.width, window.surface->Width());
    const int h = std::min(size.height, window.surface->Height());
    for (int y = 0; y < h; ++y) std::copy_n(window.surface->Row(y), w, resized.Row(y));
    window.surface = std::move(resized);
  }
  return *window.surface;
}

}  // namespace desktop::presentation
