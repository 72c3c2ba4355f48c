/*
 * Paints an edge from the outside in. PaintEdge decodes the edge and border flags, and for each
 * layer present it takes a colour pair from ColoursOf, has PaintLayer draw the one-pixel lines and
 * moves its working rectangle inwards with Shrink, so the next layer and the middle fill start
 * where the last one ended. PaintButtonFrame translates a style into those flags and leaves the
 * drawing to PaintEdge. No state is kept between calls.
 */
#include "platform/gfx/Edge.h"

#include <array>

#include "platform/gfx/SysColour.h"

namespace gfx {

namespace {

// System colour indexes of one layer: top-left lines, bottom-right lines.
struct LayerColours {
  int topLeft;
  int bottomRight;
};

// [inner][sunken][soft]
constexpr std::array<std::array<std::array<LayerColours, 2>, 2>, 2> kLayerColours = {{
    // outer layer
    {{{{{kSysColour3dLight, kSysColour3dDkShadow}, {kSysColourBtnHighlight, kSysColour3dDkShadow}}},
      {{{kSysColourBtnShadow, kSysColourBtnHighlight}, {kSysColour3dDkShadow, kSysColourBtnHighlight}}}}},
    // inner layer
    {{{{{kSysColourBtnHighlight, kSysColourBtnShadow}, {kSysColour3dLight, kSysColourBtnShadow}}},
      {{{kSysColour3dDkShadow, kSysColour3dLight}, {kSysColourBtnShadow, kSysColour3dLight}}}}},
}};

constexpr int kSysColourWindow = 5;
constexpr int kSysColourWindowFrame = 6;

// The order of the tests sets the precedence: mono wins over flat, and flat over soft. Both early
// returns ignore sunken, which is why a flat frame looks the same pushed or not.
LayerColours ColoursOf(bool inner, bool sunken, unsigned flags) {
  if (flags & kBorderMono) {
    const int c = inner ? kSysColourWindow : kSysColourWindowFrame;
    return {c, c};
  }
  if (flags & kBorderFlat) {
    const int c = inner ? kSysColourBtnFace : kSysColourBtnShadow;
    return {c, c};
  }
  // The bools index the table as 0 or 1: a raised outer layer with kBorderSoft reads [0][0][1],
  // button highlight over dark shadow.
  return kLayerColours[inner][sunken][(flags & kBorderSoft) != 0];
}

// One layer on rect; the bottom and right lines are drawn last so that they
// own the corners they share with the top and left lines.
void PaintLayer(Canvas& canvas, const Rect& r, LayerColours colours, unsigned flags) {
  const std::uint32_t tl = PixelFromColour(SysColour(colours.topLeft));
  const std::uint32_t br = PixelFromColour(SysColour(colours.bottomRight));
  if (flags & kBorderLeft) canvas.FillRect({r.left, r.top, r.left + 1, r.bottom}, tl);
  if (flags & kBorderTop) canvas.FillRect({r.left, r.top, r.right, r.top + 1}, tl);
  if (flags & kBorderRight) canvas.FillRect({r.right - 1, r.top, r.right, r.bottom}, br);
  if (flags & kBorderBottom) canvas.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, br);
}

// Sides not drawn stay put: {0, 0, 10, 10} with only left and top flagged and by = 1 becomes {1,
// 1, 10, 10}.
Rect Shrink(const Rect& r, unsigned flags, int by) {
  return {r.left + ((flags & kBorderLeft) ? by : 0), r.top + ((flags & kBorderTop) ? by : 0),
          r.right - ((flags & kBorderRight) ? by : 0), r.bottom - ((flags & kBorderBottom) ? by : 0)};
}

}  // namespace

void PaintEdge(Canvas& canvas, Rect& rect, unsigned edge, unsigned flags) {
  const bool outer = (edge & (kEdgeRaisedOuter | kEdgeSunkenOuter)) != 0;
  const bool inner = (edge & (kEdgeRaisedInner | kEdgeSunkenInner)) != 0;
  // A layer marked both raised and sunken draws raised.
  const bool outerSunken = (edge & kEdgeSunkenOuter) && !(edge & kEdgeRaisedOuter);
  const bool innerSunken = (edge & kEdgeSunkenInner) && !(edge & kEdgeRaisedInner);
  Rect r = rect;
  if (outer) {
    PaintLayer(canvas, r, ColoursOf(false, outerSunken, flags), flags);
    r = Shrink(r, flags, 1);
  }
  if (inner) {
    PaintLayer(canvas, r, ColoursOf(true, innerSunken, flags), flags);
    r = Shrink(r, flags, 1);
  }
  // With neither layer present r is still the whole rect, so the fill covers all of it.
  if (flags & kBorderMiddle) {
    canvas.FillRect(r, PixelFromColour(SysColour((flags & kBorderMono) ? kSysColourWindow : kSysColourBtnFace)));
  }
  if (flags & kBorderAdjust) rect = r;
}

void PaintButtonFrame(Canvas& canvas, const Rect& rect, const ButtonFrameStyle& style) {
  unsigned flags = kBorderRect | kBorderSoft;
  if (style.flat) flags |= kBorderFlat;
  if (!style.transparent) flags |= kBorderMiddle;
  // PaintEdge takes its rectangle by non-const reference, so the caller's const one is copied.
  Rect r = rect;
  PaintEdge(canvas, r, style.pushed ? kEdgeSunken : kEdgeRaised, flags);
}

}  // namespace gfx
