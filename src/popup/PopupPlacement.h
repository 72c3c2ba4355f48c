#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Size.h"
#include "popup/PopupTypes.h"

// Where the popup goes and how it comes in: the taskbar detection, the
// position texts, the slide arithmetic and the painting anchors. Everything
// here but DetectTaskbar is a pure function of its arguments.
namespace tb {

struct TaskbarDetection {
  std::uint32_t flags = 0;
  TaskbarEdge edge = TaskbarEdge::Bottom;
  gfx::Rect workArea;
  gfx::Size screen;
};

// Finds the taskbar: by the rectangle of the "Shell_TrayWnd" window when it
// touches the screen's bottom or top edge as a taskbar does, otherwise by
// how the work area falls short of the screen (by more than 10 pixels). No
// edge found means the bottom. A bar along the whole right edge reaches the
// bottom-right corner as a bottom bar does; it counts as the right edge.
TaskbarDetection DetectTaskbar();

// The same decision from given facts; taskbar is null without a window.
TaskbarDetection DetectTaskbar(const gfx::Rect& workArea, gfx::Size screen, const gfx::Rect* taskbar);

struct Placement {
  gfx::Point topLeft;
  PaintAnchor anchor = PaintAnchor::ForBottom;
  RevealAnimation animation = RevealAnimation::FromBottom;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// The only characters of a position text that count.
inline constexpr std::size_t kPositionTextLimit = 255;

// The window's top-left, anchor and animation for a picture of size: an
// explicit origin when there is one, else the position text (compared
// without regard to case; "x,y" gives absolute coordinates and takes the
// rest from the taskbar edge; anything unknown follows the taskbar edge).
Placement ChoosePlacement(const gfx::Point* origin, std::string_view positionText, TaskbarEdge edge,
                          const gfx::Rect& workArea, gfx::Size size);

// Reads a decimal integer prefix as C's atoi does: leading blanks, a sign,
// digits up to the first other character; no digits give 0. Values past the
// int range saturate.
int ReadIntPrefix(std::string_view text);

// The number of steps of a slide taking about duration milliseconds at 10
// per step, trimmed by rate. A negative, non-finite or below-one result is
// 0 steps (the slide then ends in one step); a huge one saturates.
unsigned SlideStepCount(int duration, float rate);

// The window's rectangle when the slide has revealed extent pixels of the
// full rectangle (along the height for the vertical slides, the width for
// the horizontal ones). Blend gives the full rectangle.
gfx::Rect SlideRect(RevealAnimation animation, const gfx::Rect& full, int extent);

// The top-left of the part of a picture of size that a window of the given
// current size shows.
gfx::Point PaintSource(PaintAnchor anchor, gfx::Size picture, gfx::Size window);

}  // namespace tb
