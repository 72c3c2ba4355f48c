#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/BackgroundMode.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BlitOptions.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Colour.h"
#include "platform/gfx/Coordinates.h"
#include "platform/gfx/Edge.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Gradient.h"
#include "platform/gfx/Icon.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/TextFormat.h"
#include "platform/gfx/TextLayout.h"

// A drawing surface over a Bitmap, with the state the system's device
// contexts carry: a selected pen, brush and font, a text colour, a background
// colour and mode, an origin, a clip rectangle and a current position.
//
// Coordinates are logical: logical (0, 0) is drawn at the device pixel
// Origin(). Rectangles are half-open. Every primitive clips to the clip
// rectangle and the bitmap, and coordinates are cut to +-kCoordinateLimit
// first, so any coordinates are safe. Primitives paint
// opaque pixels (alpha 255), text and alpha blits blend over what is there.
// The bitmap must outlive the context; a context is used by one thread.
namespace gfx {

class DeviceContext {
 public:
  // Text is laid out at 96 dots per inch.
  static constexpr int kDotsPerInch = 96;

  explicit DeviceContext(Bitmap& target);

  Bitmap& Target() { return target_; }

  // Selection: each returns what was selected before, so the caller can put
  // it back. The initial selection is a black one-pixel pen, a white brush
  // and no font (text then uses a default 16-pixel sans-serif font).
  Pen SelectPen(const Pen& pen);
  Brush SelectBrush(const Brush& brush);
  std::shared_ptr<const Font> SelectFont(std::shared_ptr<const Font> font);
  const Pen& CurrentPen() const { return state_.pen; }
  const Brush& CurrentBrush() const { return state_.brush; }
  // The selected font, or the default font when none is selected; nullptr
  // only when the system has no usable font at all (text then draws nothing).
  std::shared_ptr<const Font> CurrentFont();

  // Initially black text on a white, opaque background.
  Colour SetTextColour(Colour colour);
  Colour TextColour() const { return state_.textColour; }
  Colour SetBackgroundColour(Colour colour);
  Colour BackgroundColour() const { return state_.backgroundColour; }
  BackgroundMode SetBackgroundMode(BackgroundMode mode);
  BackgroundMode GetBackgroundMode() const { return state_.backgroundMode; }

  // Moves logical (0, 0) to the device point origin (cut to the working
  // range); returns the old one.
  Point SetOrigin(Point origin);
  Point Origin() const { return state_.origin; }
  // Narrows the clip to the part of it inside rect (logical coordinates).
  void IntersectClip(const Rect& rect);
  // The clip in logical coordinates.
  Rect ClipBox() const { return state_.clip.Offset(-state_.origin.x, -state_.origin.y); }

  // Saves the whole state (selection, colours, modes, origin, clip, current
  // position); Restore brings back the last one saved. A Restore with
  // nothing saved does nothing.
  void Save();
  void Restore();
  // Saves on construction and restores on destruction.
  class StateSaver {
   public:
    explicit StateSaver(DeviceContext& dc) : dc_(dc) { dc_.Save(); }
    ~StateSaver() { dc_.Restore(); }
    StateSaver(const StateSaver&) = delete;
    StateSaver& operator=(const StateSaver&) = delete;

   private:
    DeviceContext& dc_;
  };

  void SetPixel(Point p, Colour colour);
  // The colour at p; NoColour outside the bitmap.
  Colour GetPixel(Point p) const;
  // Fills rect with a colour (pen and brush are not used).
  void FillRect(const Rect& rect, Colour colour);
  void FillRect(const Rect& rect, const Brush& brush);

  // Lines with the selected pen. LineTo draws from the current position to
  // p (p itself excluded for a one-pixel pen) and makes p current.
  void MoveTo(Point p);
  void LineTo(Point p);
  void Polyline(std::span<const Point> points);
  // Fills the polygon with the brush (even-odd rule, pixel centres inside)
  // and outlines it with the pen.
  void Polygon(std::span<const Point> points);

  // The outline is drawn with the pen on the rectangle's outermost pixels
  // (a wide pen centred on them) and the inside filled with the brush. With
  // the null pen the filled area is one pixel smaller at the right and
  // bottom, as the system fills it.
  void Rectangle(const Rect& rect);
  // As Rectangle with the corners rounded by an ellipse of the given width
  // and height; a zero width or height gives square corners.
  void RoundRect(const Rect& rect, int ellipseWidth, int ellipseHeight);
  void Ellipse(const Rect& rect);

  // See Edge.h; rect is in logical coordinates and adjusted in place.
  void DrawEdge(Rect& rect, unsigned edge, unsigned flags);
  void DrawButtonFrame(const Rect& rect, const ButtonFrameStyle& style);

  void GradientFill(std::span<const TriVertex> vertices, std::span<const GradientRect> rects,
                    GradientMode mode);
  void GradientFill(std::span<const TriVertex> vertices, std::span<const GradientTriangle> triangles);

  // Copies srcRect of source to dest (top-left, logical). Parts of srcRect
  // outside the source are left out.
  void Blit(Point dest, const Bitmap& source, const Rect& srcRect, const BlitOptions& options = {});
  // Scales srcRect of source to dest by nearest neighbour: each target pixel
  // takes the source pixel under its centre.
  void StretchBlit(const Rect& dest, const Bitmap& source, const Rect& srcRect,
                   const BlitOptions& options = {});
  // Draws an icon stretched to dest.
  void DrawIcon(const Rect& dest, const Icon& icon);

  // Lays text out in rect (logical) with the selected font and draws it in
  // the text colour, clipped to rect unless format.noClip; with
  // format.calcRect it only measures. The result's coordinates are logical.
  TextLayout DrawText(std::string_view utf8, const Rect& rect, const TextFormat& format);
  // Draws one line with its cell's top-left corner at p, no layout.
  void TextOut(Point p, std::string_view utf8);
  // The advance width and line height of one line of text.
  Size GetTextExtent(std::string_view utf8);

 private:
  struct State {
    Pen pen;
    Brush brush;
    std::shared_ptr<const Font> font;
    Colour textColour = 0;
    Colour backgroundColour = 0x00FFFFFF;
    BackgroundMode backgroundMode = BackgroundMode::kOpaque;
    Point origin;
    Rect clip;  // device coordinates
    Point position;
  };

  // Logical to device coordinates, the logical ones first cut to the
  // working range (Coordinates.h).
  Point ToDevice(Point p) const {
    const Point q = LimitCoordinates(p);
    return {q.x + state_.origin.x, q.y + state_.origin.y};
  }
  Rect ToDevice(const Rect& r) const { return LimitCoordinates(r).Offset(state_.origin.x, state_.origin.y); }
  std::vector<Point> ToDevice(std::span<const Point> points) const;
  // The gap pixel of dashed lines and the background of text cells, when
  // the background mode is opaque.
  std::optional<std::uint32_t> BackgroundPixel() const;
  void StrokeAndFillShape(const Rect& rect, int ellipseWidth, int ellipseHeight);

  Bitmap& target_;
  State state_;
  std::vector<State> saved_;
  std::shared_ptr<const Font> defaultFont_;
};

}  // namespace gfx
