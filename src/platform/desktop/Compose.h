#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/desktop/WindowTable.h"
#include "platform/gfx/Bitmap.h"

// The screen as the user sees it: the desktop's plain backdrop with every
// visible top-level window drawn over it from the bottom of the z-order to
// the top, each child over its parent. A window shows its surface (the face
// colour where it never drew) cut to its rectangle and shape, at its layered
// opacity times its animation opacity. The result has the screen's size and
// is opaque, ready to be written as a PNG.
namespace desktop {

// The screen composed a row at a time, so that a writer can stream it
// without a picture of the whole screen. It reads the windows as they are
// when it is made: they must not change, move or go while it is used.
class ScreenRows {
 public:
  ScreenRows();

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Screen row y (0 <= y < Height()), Width() pixels, valid until the next
  // row is asked for. Rows come fastest from the top down: each is made
  // over the one before, so only what differs is drawn.
  const std::uint32_t* Row(int y);

 private:
  // A window as it is drawn: its top-left on the screen, the part of the
  // screen it may cover (its rectangle within its parent's) and its
  // opacity. Layers are kept in drawing order.
  struct Layer {
    const WindowData* window;
    gfx::Point origin;
    Rect onScreen;
    int alpha;
  };
  void AddLayers(const WindowData& w, gfx::Point origin, const Rect& clip, int parentAlpha);
  // Calls visit(x0, x1) for each run [x0, x1) of screen row y the layer
  // covers.
  template <typename Visit>
  static void ForEachSpan(const Layer& layer, int y, Visit visit);

  int width_ = 0;
  int height_ = 0;
  std::uint32_t backdrop_ = 0;
  std::uint32_t blank_ = 0;
  std::vector<Layer> layers_;
  // The row last asked for, and the runs of it that windows drew, sorted
  // and apart: everywhere else it shows the backdrop.
  std::vector<std::uint32_t> row_;
  std::vector<std::pair<int, int>> drawnBefore_;
  // Scratch runs of the row being made: all that windows draw, and what
  // opaque windows cover.
  std::vector<std::pair<int, int>> drawn_;
  std::vector<std::pair<int, int>> opaque_;
};

// The whole screen in one picture.
gfx::Bitmap ComposeScreen();

}  // namespace desktop
