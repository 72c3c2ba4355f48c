#include "platform/desktop/Compose.h"

#include <algorithm>
#include <utility>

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
// surface where it drew, blank elsewhere.
void DrawSpan(std::uint32_t* row, int y, int x0, int x1, const WindowData& w, gfx::Point origin, int alpha,
              std::uint32_t blank) {
  const int localY = y - origin.y;
  const bool surfaceRow = w.surface && localY >= 0 && localY < w.surface->Height();
  const int drawnFrom = surfaceRow ? std::clamp(origin.x, x0, x1) : x1;
  const int drawnTo = surfaceRow ? std::clamp(origin.x + w.surface->Width(), drawnFrom, x1) : x1;
  const std::uint32_t* drawn = surfaceRow ? w.surface->Row(localY) - origin.x : nullptr;
  if (alpha >= 255) {
    std::fill(row + x0, row + drawnFrom, blank | 0xFF000000u);
    for (int x = drawnFrom; x < drawnTo; ++x) row[x] = drawn[x] | 0xFF000000u;
    std::fill(row + drawnTo, row + x1, blank | 0xFF000000u);
    return;
  }
  for (int x = x0; x < drawnFrom; ++x) row[x] = Mix(blank, row[x], alpha);
  for (int x = drawnFrom; x < drawnTo; ++x) row[x] = Mix(drawn[x], row[x], alpha);
  for (int x = drawnTo; x < x1; ++x) row[x] = Mix(blank, row[x], alpha);
}

}  // namespace

ScreenRows::ScreenRows() {
  Desktop& desktop = Desktop::Instance();
  const Size size = desktop.CurrentBackend().ScreenSize();
  width_ = size.width;
  height_ = size.height;
  backdrop_ = gfx::PixelFromColour(gfx::SysColour(kSysColourDesktop));
  blank_ = gfx::PixelFromColour(gfx::SysColour(gfx::kSysColourBtnFace));
  const Rect screen{0, 0, width_, height_};
  row_.assign(static_cast<std::size_t>(width_), backdrop_);
  for (HWND hwnd : desktop.Windows().ZOrder()) {
    const WindowData* w = desktop.Windows().Find(hwnd);
    if ((w->style & WS_VISIBLE) == 0) continue;
    AddLayers(*w, w->rect.TopLeft(), screen, 255);
  }
}

// The window at origin (its top-left in screen coordinates) within clip,
// then its children within the window.
void ScreenRows::AddLayers(const WindowData& w, gfx::Point origin, const Rect& clip, int parentAlpha) {
  const Rect onScreen = Rect::FromPointSize(origin, w.rect.GetSize()).Intersect(clip);
  if (onScreen.IsEmpty()) return;
  const int alpha = parentAlpha * w.layeredAlpha.value_or(255) * w.animationAlpha / (255 * 255);
  layers_.push_back({&w, origin, onScreen, alpha});
  WindowTable& table = Desktop::Instance().Windows();
  for (HWND child : w.children) {
    const WindowData* c = table.Find(child);
    if (!c || (c->style & WS_VISIBLE) == 0) continue;
    AddLayers(*c, {origin.x + c->rect.left, origin.y + c->rect.top}, onScreen, alpha);
  }
}

template <typename Visit>
void ScreenRows::ForEachSpan(const Layer& layer, int y, Visit visit) {
  if (y < layer.onScreen.top || y >= layer.onScreen.bottom) return;
  const WindowData& w = *layer.window;
  if (!w.shape) {
    visit(layer.onScreen.left, layer.onScreen.right);
    return;
  }
  // A shape is walked span by span along the band that holds the row.
  const auto& bands = w.shape->Bands();
  const int localY = y - layer.origin.y;
  const auto band = std::partition_point(bands.begin(), bands.end(),
                                         [localY](const gfx::Region::Band& b) { return b.bottom <= localY; });
  if (band == bands.end() || band->top > localY) return;
  for (const gfx::Region::Span& span : band->spans) {
    const int x0 = std::max(span.left + layer.origin.x, layer.onScreen.left);
    const int x1 = std::min(span.right + layer.origin.x, layer.onScreen.right);
    if (x0 < x1) visit(x0, x1);
  }
}

namespace {

// Sorts runs and merges those that touch or overlap.
void Merge(std::vector<std::pair<int, int>>& runs) {
  std::sort(runs.begin(), runs.end());
  std::size_t kept = 0;
  for (const auto& run : runs) {
    if (kept > 0 && run.first <= runs[kept - 1].second) {
      runs[kept - 1].second = std::max(runs[kept - 1].second, run.second);
    } else {
      runs[kept++] = run;
    }
  }
  runs.resize(kept);
}

}  // namespace

const std::uint32_t* ScreenRows::Row(int y) {
  // The buffer still holds the row before: it shows the backdrop except
  // where windows drew. Of that, an opaque window sets every pixel it
  // covers whatever lies below, so the backdrop goes back only where a
  // window drew in the row before and no opaque window covers now.
  opaque_.clear();
  drawn_.clear();
  for (const Layer& layer : layers_) {
    ForEachSpan(layer, y, [&](int x0, int x1) {
      drawn_.emplace_back(x0, x1);
      if (layer.alpha >= 255) opaque_.emplace_back(x0, x1);
    });
  }
  Merge(opaque_);
  auto cover = opaque_.begin();
  for (const auto& [from, to] : drawnBefore_) {
    int x = from;
    while (cover != opaque_.end() && cover->second <= x) ++cover;
    for (auto c = cover; c != opaque_.end() && c->first < to; ++c) {
      if (c->first > x) std::fill(row_.data() + x, row_.data() + c->first, backdrop_);
      x = std::max(x, c->second);
    }
    if (x < to) std::fill(row_.data() + x, row_.data() + to, backdrop_);
  }
  for (const Layer& layer : layers_) {
    ForEachSpan(layer, y, [&](int x0, int x1) {
      DrawSpan(row_.data(), y, x0, x1, *layer.window, layer.origin, layer.alpha, blank_);
    });
  }
  Merge(drawn_);
  std::swap(drawn_, drawnBefore_);
  return row_.data();
}

gfx::Bitmap ComposeScreen() {
  ScreenRows rows;
  gfx::Bitmap screen(rows.Width(), rows.Height());
  for (int y = 0; y < rows.Height(); ++y) std::copy_n(rows.Row(y), rows.Width(), screen.Row(y));
  return screen;
}

}  // namespace desktop
