/*
 * Changes a window's shape, opacity and visibility in the core's record and announces the changes
 * so that the backend can present them. Layered opacity and animation opacity are separate fields,
 * so a fade leaves the constant opacity alone. AnimateWindow fades in coarse steps around two
 * sleeps and reports its phases through NotifyAnimation, which programs running their own
 * animation call directly.
 */
#include "platform/desktop/Appearance.h"

#include "platform/desktop/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Presentation.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowPos.h"

namespace desktop {
namespace {

WindowData* Find(HWND hwnd) { return Desktop::Instance().Windows().Find(hwnd); }

// The opacity of a blend animation at its middle.
constexpr std::uint8_t kMidpointAlpha = 128;

void SetAnimationAlpha(HWND hwnd, std::uint8_t alpha) {
  WindowData* w = Find(hwnd);
  if (!w || w->animationAlpha == alpha) return;
  w->animationAlpha = alpha;
  presentation::Announce(hwnd, WindowEventKind::Opacity);
}

}  // namespace

bool SetWindowRgn(HWND hwnd, std::optional<gfx::Region> shape, bool redraw) {
  WindowData* w = Find(hwnd);
  if (!w) return false;
  w->shape = std::move(shape);
  presentation::Announce(hwnd, WindowEventKind::Shape);
  if (redraw && IsWindowVisible(hwnd)) presentation::Expose(hwnd);
  return true;
}

std::optional<gfx::Region> GetWindowRgn(HWND hwnd) {
  const WindowData* w = Find(hwnd);
  return w ? w->shape : std::nullopt;
}

bool SetLayeredWindowAttributes(HWND hwnd, gfx::Colour, std::uint8_t alpha, UINT flags) {
  WindowData* w = Find(hwnd);
  if (!w || (w->exStyle & WS_EX_LAYERED) == 0) return false;
  // Without LWA_ALPHA nothing changes and the call still succeeds; an unchanged alpha is not
  // announced again.
  if ((flags & LWA_ALPHA) != 0 && w->layeredAlpha != alpha) {
    w->layeredAlpha = alpha;
    presentation::Announce(hwnd, WindowEventKind::Opacity);
  }
  return true;
}

std::optional<std::uint8_t> GetLayeredWindowAttributes(HWND hwnd) {
  const WindowData* w = Find(hwnd);
  if (!w || (w->exStyle & WS_EX_LAYERED) == 0) return std::nullopt;
  return w->layeredAlpha;
}

bool AnimateWindow(HWND hwnd, Millis duration, UINT flags) {
  const bool hiding = (flags & AW_HIDE) != 0;
  // Visibility must equal hiding: a visible window can only be hidden, and a hidden one only
  // shown.
  if ((flags & AW_BLEND) == 0 || !IsWindow(hwnd) || IsWindowVisible(hwnd) != hiding) return false;
  SendMessage(hwnd, WM_PRINT, SurfaceToWParam(BeginPaint(hwnd)), PRF_CLIENT | PRF_ERASEBKGND);
  // The window's WM_PRINT handler may have destroyed it.
  if (!IsWindow(hwnd)) return false;
  presentation::Announce(hwnd, WindowEventKind::Painted);
  if (!hiding) {
    // Alpha drops to 0 before WS_VISIBLE is set; otherwise the window would show at its old
    // opacity before the fade.
    SetAnimationAlpha(hwnd, 0);
    WindowData* w = Find(hwnd);
    w->style |= WS_VISIBLE;
    // WM_PRINT was just asked for the client area and background, so the pending paint and erase
    // are dropped.
    w->needsPaint = false;
    w->needsErase = false;
    presentation::Announce(hwnd, WindowEventKind::Shown);
    if ((flags & AW_ACTIVATE) != 0) SetForegroundWindow(hwnd);
  }
  NotifyAnimation(hwnd, AnimationPhase::Start, flags);
  Sleep(duration / 2);
  SetAnimationAlpha(hwnd, kMidpointAlpha);
  NotifyAnimation(hwnd, AnimationPhase::Midpoint, flags);
  // The second sleep takes the remainder, so an odd duration is not cut short: 201 sleeps 100,
  // then 101.
  Sleep(duration - duration / 2);
  // Hiding comes before alpha returns to 255, so the window does not flash opaque at the end of a
  // fade-out.
  if (hiding) presentation::SetVisible(hwnd, false);
  SetAnimationAlpha(hwnd, 255);
  NotifyAnimation(hwnd, AnimationPhase::End, flags);
  return true;
}

bool NotifyAnimation(HWND hwnd, AnimationPhase phase, UINT flags) {
  if (!IsWindow(hwnd)) return false;
  // The order must match AnimationPhase, whose value is the index.
  static constexpr WindowEventKind kKinds[] = {
      WindowEventKind::AnimationStart, WindowEventKind::AnimationMidpoint, WindowEventKind::AnimationEnd};
  presentation::Announce(hwnd, kKinds[static_cast<int>(phase)], {}, flags);
  return true;
}

}  // namespace desktop
