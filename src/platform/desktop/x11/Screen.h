#pragma once

#include <optional>

#include "platform/desktop/SimBackend.h"
#include "platform/desktop/Types.h"
#include "platform/desktop/x11/Connection.h"

// What an X display tells about its screen: the primary output, the work
// area the window manager leaves to applications, and the panel that takes
// the most room along one edge.
namespace desktop::x11 {

// The largest dock: the edge it reserves (its strut) and how many pixels.
struct Dock {
  ScreenEdge edge = ScreenEdge::Bottom;
  int thickness = 0;
  XWindow window = 0;
};

struct ScreenLayout {
  Size screen;
  Rect workArea;
  std::optional<Dock> dock;
};

// The screen of the primary output (RandR) when it starts at the root's
// origin, else the root window's; the work area from _NET_WORKAREA of the
// current desktop, else the whole screen; the dock with the largest strut
// (_NET_WM_STRUT_PARTIAL, else _NET_WM_STRUT) among the clients the window
// manager lists (_NET_CLIENT_LIST), else among the root's children. Windows
// in ignore are not looked at. Every window looked at reports its property
// changes from now on, so that the caller can follow them.
ScreenLayout ReadScreenLayout(Connection& connection, const std::vector<XWindow>& ignore);

}  // namespace desktop::x11
