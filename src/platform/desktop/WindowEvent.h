#pragma once

#include <string>

#include "platform/desktop/Types.h"

// What the desktop tells its backend (and through the simulated backend, an
// observer) about a window as it changes. A backend presents the change; the
// headless host writes events and screen frames from them.
namespace desktop {

enum class WindowEventKind {
  // The window was made (after its WM_CREATE), or is about to be forgotten
  // (after its WM_DESTROY; its handle is still valid during the event).
  Created,
  Destroyed,
  // The window became visible or hidden.
  Shown,
  Hidden,
  // Its position or size changed.
  Moved,
  // Its place in the z-order or its top-most band changed.
  ZOrder,
  // Its shape was set or removed.
  Shape,
  // Its layered-window opacity or its animation opacity changed.
  Opacity,
  // It drew into its surface (erase, paint or print).
  Painted,
  // One of its properties (SetProp) was set or removed; property names it.
  Property,
  // A window animation began, reached its middle, or ended. The blend
  // animation of AnimateWindow reports them itself; a program that animates
  // a window with its own steps reports them with NotifyAnimation.
  AnimationStart,
  AnimationMidpoint,
  AnimationEnd,
};

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::Moved;
  HWND hwnd = kNoWindow;
  // The window's rectangle in screen coordinates after the change.
  Rect rect;
  // For Property: the property's name.
  std::string property;
  // For the animation kinds: the AW_ flags of the animation (AW_BLEND, or
  // AW_SLIDE with its direction; AW_HIDE when it hides the window).
  UINT animation = 0;
};

}  // namespace desktop
