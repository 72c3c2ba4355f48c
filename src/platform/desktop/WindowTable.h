#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/Types.h"
#include "platform/desktop/WindowProc.h"

// The core's record of every live window and of the z-order of the top-level
// ones. It only keeps books: sending the messages that go with creating,
// moving or destroying a window is the caller's job.
namespace desktop {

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

  // Top-level windows from the bottom of the z-order to its top.
  const std::vector<HWND>& ZOrder() const { return zOrder_; }

  // Forgets every window; handles given out before stay invalid.
  void Clear();

 private:
  std::map<HWND, WindowData> windows_;
  std::vector<HWND> zOrder_;
  std::uint32_t lastHandle_ = 0;
};

}  // namespace desktop
