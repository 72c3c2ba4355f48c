#include "platform/desktop/Compose.h"

#include <algorithm>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "platform/gfx/SysColour.h"

namespace desktop {
namespace {

// The backdrop: the system's desktop colour.
constexpr int kSysColourDesktop = 1;

std::uint32_t Mix(std::uint32_t over, std::uint32_t under, int alpha) {
  const auto channel = [alpha](int a, int b) { return (a * alpha + b * (255 - alpha) + 127) / 255; };
  return gfx::MakePixel(255, channel(gfx::PixelRed(over), gfx::PixelRed(under)),
                        channel(gfx::PixelGreen(over), gfx::PixelGreen(under)),
                        channel(gfx::PixelBlue(over), gfx::PixelBlue(under)));
}

// Draws pixels [x0, x1) of screen row y, row y of window w at origin: the
// surface where it drew, the face colour elsewhere.
void DrawSpan(std::uint32_t* row, int y, int x0, int x1, const WindowData& w, gfx::Point origin, int alpha) {
  const std::uint32_t blank = gfx::PixelFromColour(gfx::SysColour(gfx::kSysColourBtnFace));
  const int localY = y - origin.y;
  const bool surfaceRow = w.surface && localY >= 0 && localY < w.surface->Height();
  const int drawnFrom = surfaceRow ? std::clamp(origin.x, x0, x1) : x1;
  const int drawnTo = surfaceRow ? std::clamp(origin.x + w.surface->Width(), drawnFrom, x1) : x1;
  const std::uint32_t* drawn = surfaceRow ? w.surface->Row(localY) - origin.x : nullptr;
  auto put = [&](int x, std::uint32_t pixel) {
    row[x] = alpha >= 255 ? (pixel | 0xFF000000u) : Mix(pixel, row[x], alpha);
  };
  for (int x = x0; x < drawnFrom; ++x) put(x, blank);
  if (alpha >= 255) {
    for (int x = drawnFrom; x < drawnTo; ++x) row[x] = drawn[x] | 0xFF000000u;
  } else {
    for (int x = drawnFrom; x < drawnTo; ++x) put(x, drawn[x]);
  }
  for (int x = drawnTo; x < x1; ++x) put(x, blank);
}

// Draws the window at origin (its top-left in screen coordinates) within
// clip, then its children within the window. A shape is walked span by span.
void Draw(gfx::Bitmap& screen, const WindowData& w, gfx::Point origin, const Rect& clip, int parentAlpha) {
  const Rect onScreen = Rect::FromPointSize(origin, w.rect.GetSize()).Intersect(clip);
  if (onScreen.IsEmpty()) return;
  const int alpha = parentAlpha * w.layeredAlpha.value_or(255) * w.animationAlpha / (255 * 255);
  if (w.shape) {
    for (const gfx::Region::Band& band : w.shape->Bands()) {
      const int top = std::max(band.top + origin.y, onScreen.top);
      const int bottom = std::min(band.bottom + origin.y, onScreen.bottom);
      for (int y = top; y < bottom; ++y) {
        for (const gfx::Region::Span& span : band.spans) {
          const int x0 = std::max(span.left + origin.x, onScreen.left);
          const int x1 = std::min(span.right + origin.x, onScreen.right);
          if (x0 < x1) DrawSpan(screen.Row(y), y, x0, x1, w, origin, alpha);
        }
      }
    }
  } else {
    for (int y = onScreen.top; y < onScreen.bottom; ++y) {
      DrawSpan(screen.Row(y), y, onScreen.left, onScreen.right, w, origin, alpha);
    }
  }
  WindowTable& table = Desktop::Instance().Windows();
  for (HWND child : w.children) {
    const WindowData* c = table.Find(child);
    if (!c || (c->style & WS_VISIBLE) == 0) continue;
    Draw(screen, *c, {origin.x + c->rect.left, origin.y + c->rect.top}, onScreen, alpha);
  }
}

}  // namespace

gfx::Bitmap ComposeScreen() {
  Desktop& desktop = Desktop::Instance();
  const Size size = desktop.CurrentBackend().ScreenSize();
  gfx::Bitmap screen(size.width, size.height, gfx::PixelFromColour(gfx::SysColour(kSysColourDesktop)));
  for (HWND hwnd : desktop.Windows().ZOrder()) {
    const WindowData* w = desktop.Windows().Find(hwnd);
    if ((w->style & WS_VISIBLE) == 0) continue;
    Draw(screen, *w, w->rect.TopLeft(), screen.Bounds(), 255);
  }
  return screen;
}

}  // namespace desktop
