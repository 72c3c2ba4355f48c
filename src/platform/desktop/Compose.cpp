#include "platform/desktop/Compose.h"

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

// Draws the window at origin (its top-left in screen coordinates) within
// clip, then its children within the window. With ownLook false the
// window's own shape and opacity are left out (its presenter applies them).
void Draw(gfx::Bitmap& screen, const WindowData& w, gfx::Point origin, const Rect& clip, int parentAlpha,
          bool ownLook = true) {
  const Rect onScreen = Rect::FromPointSize(origin, w.rect.GetSize()).Intersect(clip);
  if (onScreen.IsEmpty()) return;
  const int alpha = ownLook ? parentAlpha * w.layeredAlpha.value_or(255) * w.animationAlpha / (255 * 255) : 255;
  const std::uint32_t blank = gfx::PixelFromColour(gfx::SysColour(gfx::kSysColourBtnFace));
  for (int y = onScreen.top; y < onScreen.bottom; ++y) {
    std::uint32_t* row = screen.Row(y);
    for (int x = onScreen.left; x < onScreen.right; ++x) {
      const gfx::Point local{x - origin.x, y - origin.y};
      if (ownLook && w.shape && !w.shape->Contains(local)) continue;
      const bool drawn = w.surface && w.surface->Bounds().Contains(local);
      const std::uint32_t pixel = drawn ? w.surface->Pixel(local.x, local.y) : blank;
      row[x] = alpha >= 255 ? (pixel | 0xFF000000u) : Mix(pixel, row[x], alpha);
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

namespace desktop {

gfx::Bitmap ComposeWindow(HWND hwnd) {
  const WindowData* w = Desktop::Instance().Windows().Find(hwnd);
  if (!w) return {};
  gfx::Bitmap picture(w->rect.Width(), w->rect.Height());
  Draw(picture, *w, {0, 0}, picture.Bounds(), 255, false);
  return picture;
}

}  // namespace desktop
