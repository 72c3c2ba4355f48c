#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Rect.h"

// 3-D edges and the push-button frame, in the 3-D system colours.
//
// An edge has up to two layers of one pixel each, an outer and an inner one,
// each raised or sunken. Raised layers are light on the top and left and dark
// on the bottom and right; sunken layers the other way round. The bottom and
// right lines own the top-right and bottom-left corner pixels. The values are
// the system's edge and border flags, so a stored edge style passes through
// unchanged.
namespace gfx {

inline constexpr unsigned kEdgeRaisedOuter = 0x1;
inline constexpr unsigned kEdgeSunkenOuter = 0x2;
inline constexpr unsigned kEdgeRaisedInner = 0x4;
inline constexpr unsigned kEdgeSunkenInner = 0x8;
inline constexpr unsigned kEdgeRaised = kEdgeRaisedOuter | kEdgeRaisedInner;
inline constexpr unsigned kEdgeSunken = kEdgeSunkenOuter | kEdgeSunkenInner;
inline constexpr unsigned kEdgeEtched = kEdgeSunkenOuter | kEdgeRaisedInner;
inline constexpr unsigned kEdgeBump = kEdgeRaisedOuter | kEdgeSunkenInner;

inline constexpr unsigned kBorderLeft = 0x1;
inline constexpr unsigned kBorderTop = 0x2;
inline constexpr unsigned kBorderRight = 0x4;
inline constexpr unsigned kBorderBottom = 0x8;
inline constexpr unsigned kBorderRect = 0xF;
// Fills what the edge encloses with the face colour.
inline constexpr unsigned kBorderMiddle = 0x800;
// Swaps the top-left colours of the two layers (the look of push buttons).
inline constexpr unsigned kBorderSoft = 0x1000;
// Shrinks the rectangle by the edge's thickness on each side drawn.
inline constexpr unsigned kBorderAdjust = 0x2000;
// Draws the outer layer in the shadow colour and the inner in the face
// colour, on every side alike.
inline constexpr unsigned kBorderFlat = 0x4000;
// Draws the outer layer in the window-frame colour and the inner in the
// window colour.
inline constexpr unsigned kBorderMono = 0x8000;

// Draws the edge layers present in edge on the sides named in flags, in
// device coordinates. With kBorderAdjust, rect is moved inwards on each side
// drawn by the number of layers present.
void PaintEdge(Canvas& canvas, Rect& rect, unsigned edge, unsigned flags);

struct ButtonFrameStyle {
  // Pushed in (a sunken edge) rather than standing out.
  bool pushed = false;
  // A flat frame: one shadow line with a face line inside, on every side.
  bool flat = false;
  // Only the frame; the face inside is left as it is.
  bool transparent = false;
};

// The frame of a push button two pixels thick around rect, in device
// coordinates. A flat frame looks the same pushed or not.
void PaintButtonFrame(Canvas& canvas, const Rect& rect, const ButtonFrameStyle& style);

}  // namespace gfx
