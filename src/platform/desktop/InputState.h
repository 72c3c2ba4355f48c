#pragma once

#include <optional>

#include "platform/desktop/Input.h"
#include "platform/desktop/Types.h"

// The core's record of the mouse: what the buttons do now, who holds the
// capture, which window asked for hover and leave notices, and the last press
// (for double clicks). Internal to the desktop; the functions of Input.h and
// InputEvents.h read and change it.
namespace desktop {

struct InputState {
  // The MK_ flags of the buttons held now.
  UINT buttons = 0;
  // The MK_ flags as of the mouse message being handled; none outside one.
  std::optional<UINT> messageButtons;
  HWND capture = kNoWindow;
  // The window that asked TrackMouseEvent, and what it still waits for.
  HWND tracked = kNoWindow;
  UINT trackFlags = 0;
  // The window the last mouse message went to.
  HWND under = kNoWindow;
  struct Press {
    HWND hwnd = kNoWindow;
    MouseButton button = MouseButton::Left;
    Millis at = 0;
    Point point;
  };
  // The last press that may start a double click.
  std::optional<Press> lastPress;
};

}  // namespace desktop
