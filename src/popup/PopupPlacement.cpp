/*
 * Works out where the popup window goes, which way it slides and which part of the picture it
 * shows. DetectTaskbar reduces the screen facts to one edge, and ChoosePlacement turns an origin,
 * a position text or that edge into a corner with an anchor and an animation to match.
 * SlideStepCount, SlideRect and PaintSource supply the numbers for the single steps of the slide.
 */
#include "popup/PopupPlacement.h"

#include <cmath>
#include <limits>

#include "platform/desktop/System.h"
#include "platform/desktop/Window.h"
#include "platform/text/AsciiCase.h"

namespace tb {
namespace {

// How far the work area may fall short of the screen before it counts as
// cut by a taskbar.
constexpr int kWorkAreaMargin = 10;

// The edge flags in the order they are looked at, with the edge each means.
struct EdgeChoice {
  std::uint32_t flag;
  TaskbarEdge edge;
};
// The first entry whose flag is set wins: a work area cut at both the top and the right resolves
// to Top, though the flags keep both bits.
constexpr EdgeChoice kEdgeOrder[] = {
    {kEdgeFlagTop, TaskbarEdge::Top},
    {kEdgeFlagLeft, TaskbarEdge::Left},
    {kEdgeFlagBottom, TaskbarEdge::Bottom},
    {kEdgeFlagRight, TaskbarEdge::Right},
};

enum class Column { Left, Centre, Right };

struct NamedPosition {
  std::string_view name;
  Column column;
  bool top;
};
constexpr NamedPosition kNamedPositions[] = {
    {"topleft", Column::Left, true},         {"topcentre", Column::Centre, true},
    {"topcenter", Column::Centre, true},     {"topright", Column::Right, true},
    {"bottomleft", Column::Left, false},     {"bottomcentre", Column::Centre, false},
    {"bottomcenter", Column::Centre, false}, {"bottomright", Column::Right, false},
};

// The corner, anchor and animation that belong to each taskbar edge.
Placement ByEdge(TaskbarEdge edge, const gfx::Rect& wa, gfx::Size size) {
  switch (edge) {
    case TaskbarEdge::Top:
      return {{wa.right - size.width, wa.top}, PaintAnchor::ForTop, RevealAnimation::FromTop};
    case TaskbarEdge::Left:
      return {{wa.left, wa.bottom - size.height}, PaintAnchor::ForLeft, RevealAnimation::FromLeft};
    case TaskbarEdge::Right:
      return {{wa.right - size.width, wa.bottom - size.height},
              PaintAnchor::ForRight,
              RevealAnimation::FromRight};
    // Bottom leaves the switch for the return below it, which also covers a value outside the
    // enumeration.
    case TaskbarEdge::Bottom:
      break;
  }
  return {
      {wa.right - size.width, wa.bottom - size.height}, PaintAnchor::ForBottom, RevealAnimation::FromBottom};
}

int ColumnX(Column column, const gfx::Rect& wa, int width) {
  switch (column) {
    case Column::Left:
      return wa.left;
    case Column::Centre:
      // In a work area from 0 to 1920 a width of 300 gives 810. A picture wider than the work area
      // gives a negative offset, which the shift rounds down: a width of 1925 gives -3, where a
      // division would give -2.
      return wa.left + ((wa.right - width - wa.left) >> 1);
    case Column::Right:
      break;
  }
  return wa.right - width;
}

}  // namespace

TaskbarDetection DetectTaskbar(const gfx::Rect& workArea, gfx::Size screen, const gfx::Rect* taskbar) {
  TaskbarDetection result;
  result.workArea = workArea;
  result.screen = screen;
  bool matched = false;
  if (taskbar) {
    const gfx::Rect& t = *taskbar;
    if (t.bottom == screen.height) {
      // A bar reaching both the right and the bottom edge lies along the
      // right edge when it also reaches the top and not the left.
      const bool rightBar = t.right == screen.width && t.top == 0 && t.left > 0;
      // On a 1920 by 1080 screen, a bar from (0, 1040) to (1920, 1080) is Bottom, one from (1860,
      // 0) to (1920, 1080) is Right, and one from (0, 0) to (60, 1080) ends short of the right
      // edge and is Left.
      result.flags = rightBar ? kEdgeFlagRight : t.right == screen.width ? kEdgeFlagBottom : kEdgeFlagLeft;
      matched = true;
    } else if (t.top == 0) {
      result.flags = t.left == 0 ? kEdgeFlagTop : kEdgeFlagRight;
      matched = true;
    }
  }
  if (!matched) {
    // The margin is strict: on a screen 1920 wide, a work area of 1910 still counts as whole and
    // 1909 as cut. Width and height are tested separately, so both can add a flag.
    if (workArea.Width() < screen.width - kWorkAreaMargin) {
      result.flags |= workArea.left == 0 ? kEdgeFlagRight : kEdgeFlagLeft;
    }
    if (workArea.Height() < screen.height - kWorkAreaMargin) {
      result.flags |= workArea.top != 0 ? kEdgeFlagTop : kEdgeFlagBottom;
    }
  }
  for (const EdgeChoice& choice : kEdgeOrder) {
    if ((result.flags & choice.flag) != 0) {
      result.edge = choice.edge;
      return result;
    }
  }
  // The flag is set along with the edge so that the two fields agree in the fallback too.
  result.flags = kEdgeFlagBottom;
  result.edge = TaskbarEdge::Bottom;
  return result;
}

TaskbarDetection DetectTaskbar() {
  const gfx::Size screen{desktop::GetSystemMetrics(desktop::SM_CXSCREEN),
                         desktop::GetSystemMetrics(desktop::SM_CYSCREEN)};
  const desktop::HWND tray = desktop::FindWindow("Shell_TrayWnd", std::nullopt);
  const gfx::Rect trayRect = desktop::GetWindowRect(tray);
  // Without a tray window the rectangle means nothing, so a null pointer goes in its place and the
  // work area decides.
  return DetectTaskbar(desktop::GetWorkArea(), screen, tray == desktop::kNoWindow ? nullptr : &trayRect);
}

Placement ChoosePlacement(const gfx::Point* origin, std::string_view positionText, TaskbarEdge edge,
                          const gfx::Rect& workArea, gfx::Size size) {
  // An explicit origin overrides both the text and the taskbar edge, and the popup then slides
  // down from its own top.
  if (origin) return {*origin, PaintAnchor::ForTop, RevealAnimation::FromTop};
  const std::string_view text = positionText.substr(0, kPositionTextLimit);
  for (const NamedPosition& named : kNamedPositions) {
    if (!text::EqualsNoCase(text, named.name)) continue;
    const int x = ColumnX(named.column, workArea, size.width);
    if (named.top) return {{x, workArea.top}, PaintAnchor::ForTop, RevealAnimation::FromTop};
    return {{x, workArea.bottom - size.height}, PaintAnchor::ForBottom, RevealAnimation::FromBottom};
  }
  Placement placement = ByEdge(edge, workArea, size);
  // The search starts at the second character, so a text that begins with its only comma, such as
  // ",5", is not a coordinate pair and keeps the edge's corner.
  const std::size_t comma = text.empty() ? std::string_view::npos : text.find(',', 1);
  if (comma != std::string_view::npos) {
    // For "100,-20" the first read stops at the comma and gives 100, the second gives -20. Only
    // the corner is replaced; anchor and animation stay those of the edge.
    placement.topLeft = {ReadIntPrefix(text), ReadIntPrefix(text.substr(comma + 1))};
  }
  return placement;
}

int ReadIntPrefix(std::string_view text) {
  std::size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // One more than the largest int, because a negative number may reach that magnitude; the
  // positive return takes the extra one off again.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Clamping at each digit keeps the product far inside 64 bits, however many digits follow.
    value = std::min(value * 10 + (text[i] - '0'), kLimit);
  }
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

unsigned SlideStepCount(int duration, float rate) {
  // A duration of 300 at rate 0.5 gives 15 steps.
  const double steps = std::trunc(duration / 10.0 * static_cast<double>(rate));
  // Written as a negation so that NaN, which fails every ordered comparison, also gives 0 and
  // never reaches the cast below.
  if (!(steps >= 1.0)) return 0;
  // Converting a double beyond the unsigned range is undefined, so large values, positive infinity
  // included, are caught first.
  if (steps >= static_cast<double>(std::numeric_limits<unsigned>::max()))
    return std::numeric_limits<unsigned>::max();
  return static_cast<unsigned>(steps);
}

gfx::Rect SlideRect(RevealAnimation animation, const gfx::Rect& full, int extent) {
  const int x = full.left;
  const int y = full.top;
  switch (animation) {
    case RevealAnimation::FromTop:
      return gfx::Rect::FromXywh(x, y, full.Width(), extent);
    case RevealAnimation::FromBottom:
      // The bottom edge stays put while the top moves up: for a rectangle at y = 800 with height
      // 200, an extent of 50 gives y = 950 and height 50.
      return gfx::Rect::FromXywh(x, y + full.Height() - extent, full.Width(), extent);
    case RevealAnimation::FromLeft:
      return gfx::Rect::FromXywh(x, y, extent, full.Height());
    case RevealAnimation::FromRight:
      return gfx::Rect::FromXywh(x + full.Width() - extent, y, extent, full.Height());
    case RevealAnimation::Blend:
      break;
  }
  return full;
}

gfx::Point PaintSource(PaintAnchor anchor, gfx::Size picture, gfx::Size window) {
  switch (anchor) {
    case PaintAnchor::ForTop:
      // With a picture 200 high and a window 50 high, painting starts at row 150. At full size the
      // offset is 0, so all anchors then show the same picture.
      return {0, picture.height - window.height};
    case PaintAnchor::ForLeft:
      return {picture.width - window.width, 0};
    case PaintAnchor::ForRight:
    case PaintAnchor::ForBottom:
      break;
  }
  return {0, 0};
}

}  // namespace tb
