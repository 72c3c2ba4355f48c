#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/Types.h"
#include "platform/desktop/WindowProc.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Region.h"

// The core's record of every live window and of the z-order of the top-level
// ones. It only keeps books: sending the messages that go with creating,
// moving or destroying a window is the caller's job.
namespace desktop {

// How a top-level window is shown besides being visible: at its own
// rectangle, minimised (out of sight, it takes no input) or maximised.
enum class ShowState { Normal, Minimised, Maximised };

struct WindowData {
  HWND hwnd = kNoWindow;
  std::string className;
  std::string title;
  UINT style = 0;
  UINT exStyle = 0;
  // In the parent's client coordinates for a child, in screen coordinates
  // for a top-level window. A window has no frame: its client area is the
  // whole rectangle.
  Rect rect;
  HWND parent = kNoWindow;
  int id = 0;
  WindowProc proc;
  // Children in creation order.
  std::vector<HWND> children;
  // The window's shape in its own coordinates; none: the whole rectangle.
  std::optional<gfx::Region> shape;
  // The constant opacity of a layered window (WS_EX_LAYERED), once set.
  std::optional<std::uint8_t> layeredAlpha;
  ShowState showState = ShowState::Normal;
  // The opacity a running window animation gives it; 255 otherwise.
  std::uint8_t animationAlpha = 255;
  // What the window last drew, the size of its rectangle; made on the
  // first paint, so windows that never paint cost no pixels.
  std::optional<gfx::Bitmap> surface;
  // The window waits for WM_PAINT, and for WM_ERASEBKGND before it.
  bool needsPaint = false;
  bool needsErase = false;
  // Named values (SetProp).
  std::map<std::string, LPARAM, std::less<>> properties;
  // Set while DestroyWindow is taking the window down: it has had (or is
  // getting) WM_DESTROY, and destroying it again does nothing.
  bool destroying = false;
};

class WindowTable {
 public:
  // Adds a window with a new handle; a child is appended to its parent's
  // children, a top-level window goes on top of the z-order.
  HWND Add(WindowData data);

  // Forgets one window (not its children), unlinking it from its parent or
  // from the z-order.
  void Remove(HWND hwnd);

  // The live window, or null for a handle that was never given out or whose
  // window is gone.
  WindowData* Find(HWND hwnd);

  // Top-level windows from the bottom of the z-order to its top. Windows
  // with WS_EX_TOPMOST form the upper band and stay above every other.
  const std::vector<HWND>& ZOrder() const { return zOrder_; }

  // Moves a top-level window to the top of its band (topmost false: of the
  // lower band, true: of the top-most band), setting or clearing its
  // WS_EX_TOPMOST to match.
  void Raise(HWND hwnd, bool topmost);
  // Moves a top-level window to the bottom of the z-order, out of the
  // top-most band.
  void Lower(HWND hwnd);
  // Moves a top-level window right below another one, into its band.
  void PlaceBelow(HWND hwnd, HWND above);

  // Every live window by handle.
  const std::map<HWND, WindowData>& All() const { return windows_; }

  // Forgets every window; handles given out before stay invalid.
  void Clear();

 private:
  // Puts hwnd into the z-order at index (it is not in it).
  void Insert(HWND hwnd, std::size_t index);
  // The index of the first top-most window (the end when there is none).
  std::size_t TopmostBandStart() const;

  std::map<HWND, WindowData> windows_;
  std::vector<HWND> zOrder_;
  std::uint32_t lastHandle_ = 0;
};

}  // namespace desktop
