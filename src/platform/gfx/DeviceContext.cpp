/*
 * Turns drawing calls in logical coordinates into pixels of the target bitmap. Each call shifts
 * its coordinates by the origin and draws with the pen, brush, font, colours and clip selected at
 * that moment. These live in one state that Save copies and Restore puts back whole. Lines,
 * shapes, gradients and text write through a Canvas that clips for them, while blits and icons
 * write to the bitmap's rows directly and must cut their area to the clip and the bitmap first.
 */
#include "platform/gfx/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/PenStroker.h"
#include "platform/gfx/RoundedShape.h"
#include "platform/gfx/TextPainter.h"
#include "platform/text/Utf.h"

namespace gfx {

namespace {

// Swaps reversed edges, so a rectangle given from its lower right corner draws the same as one
// given from its upper left.
Rect Normalised(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

// Even-odd fill of a polygon: a pixel is inside when its centre is; a centre
// exactly on a left edge counts, on a right edge not.
void FillPolygon(Canvas& canvas, std::span<const Point> points, std::uint32_t pixel) {
  // Fewer than three points enclose nothing, and the next line needs a first point.
  if (points.size() < 3) return;
  int top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Cutting the rows first keeps a polygon that reaches far outside the clip from costing a loop
  // over its full height.
  top = std::max(top, canvas.Clip().top);
  bottom = std::min(bottom, canvas.Clip().bottom);
  std::vector<double> crossings;
  for (int y = top; y < bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      // The modulo joins the last point to the first, so callers need not repeat it.
      const Point& b = points[(i + 1) % points.size()];
      // Each edge owns the rows from its upper end up to, not including, its
      // lower end, so a vertex between two edges is crossed once.
      if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) {
        // A horizontal edge fails both tests above, so the divisor is never zero. The product is
        // taken in double because two large differences could overflow int. The edge from (0,0) to
        // (4,8) crosses row 2 at 0 + 2 * 4 / 8 = 1.
        crossings.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as enter and leave; what lies between the second and the third is
    // outside, which leaves holes where the outline overlaps itself.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Rounding both ends up gives each pixel to one side of a shared edge: 2.0 to 5.5 fills
      // columns 2 to 5, and a neighbour starting at 5.5 begins at 6.
      const int x0 = static_cast<int>(std::ceil(crossings[i]));
      const int x1 = static_cast<int>(std::ceil(crossings[i + 1]));
      canvas.FillSpan(y, x0, x1, pixel);
    }
  }
}

void FillShape(Canvas& canvas, const RoundedShape& shape, std::uint32_t pixel) {
  const Rect rows = shape.Box().Intersect(canvas.Clip());
  for (int y = rows.top; y < rows.bottom; ++y) {
    const RoundedShape::Span s = shape.SpanAt(y);
    canvas.FillSpan(y, s.left, s.right, pixel);
  }
}

}  // namespace

DeviceContext::DeviceContext(Bitmap& target) : target_(target) { state_.clip = target.Bounds(); }

// The setters hand back the former value, so a caller can restore a single setting without Save.
Pen DeviceContext::SelectPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
Brush DeviceContext::SelectBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
std::shared_ptr<const Font> DeviceContext::SelectFont(std::shared_ptr<const Font> font) {
  return std::exchange(state_.font, std::move(font));
}

std::shared_ptr<const Font> DeviceContext::CurrentFont() {
  if (state_.font) return state_.font;
  // Made on first need and kept. If no font can be made, the member stays empty, the next call
  // tries again, and the text methods draw nothing.
  if (!defaultFont_) defaultFont_ = Font::Create(FontRequest{.family = {}, .height = 16});
  return defaultFont_;
}

Colour DeviceContext::SetTextColour(Colour colour) { return std::exchange(state_.textColour, colour); }
Colour DeviceContext::SetBackgroundColour(Colour colour) {
  return std::exchange(state_.backgroundColour, colour);
}
BackgroundMode DeviceContext::SetBackgroundMode(BackgroundMode mode) {
  return std::exchange(state_.backgroundMode, mode);
}

Point DeviceContext::SetOrigin(Point origin) {
  return std::exchange(state_.origin, LimitCoordinates(origin));
}

void DeviceContext::IntersectClip(const Rect& rect) {
  // The clip can only shrink here; to widen it again, save the state before and restore it after.
  // It is stored in device coordinates, so a later SetOrigin does not move it.
  state_.clip = state_.clip.Intersect(ToDevice(Normalised(rect)));
}

void DeviceContext::Save() { saved_.push_back(state_); }

void DeviceContext::Restore() {
  // A Restore without a matching Save changes nothing.
  if (saved_.empty()) return;
  state_ = std::move(saved_.back());
  saved_.pop_back();
}

std::vector<Point> DeviceContext::ToDevice(std::span<const Point> points) const {
  std::vector<Point> device;
  device.reserve(points.size());
  for (const Point& p : points) device.push_back(ToDevice(p));
  return device;
}

std::optional<std::uint32_t> DeviceContext::BackgroundPixel() const {
  // No value means that the gaps of dashes and the cells behind text keep the target's pixels.
  if (state_.backgroundMode != BackgroundMode::kOpaque) return std::nullopt;
  return PixelFromColour(state_.backgroundColour);
}

void DeviceContext::SetPixel(Point p, Colour colour) {
  Canvas canvas(target_, state_.clip);
  const Point d = ToDevice(p);
  canvas.SetPixel(d.x, d.y, PixelFromColour(colour));
}

Colour DeviceContext::GetPixel(Point p) const {
  const Point d = ToDevice(p);
  // Reading is bound by the bitmap, not by the clip, so pixels that cannot be drawn to can still
  // be read.
  if (!target_.Bounds().Contains(d)) return NoColour;
  return ColourFromPixel(target_.Pixel(d.x, d.y));
}

void DeviceContext::FillRect(const Rect& rect, Colour colour) {
  Canvas canvas(target_, state_.clip);
  canvas.FillRect(ToDevice(Normalised(rect)), PixelFromColour(colour));
}

void DeviceContext::FillRect(const Rect& rect, const Brush& brush) {
  if (!brush.IsNull()) FillRect(rect, brush.colour);
}

// Kept in logical coordinates: a change of origin before the next LineTo moves the starting point
// too.
void DeviceContext::MoveTo(Point p) { state_.position = p; }

void DeviceContext::LineTo(Point p) {
  const Point points[] = {state_.position, p};
  Polyline(points);
  // Polyline leaves the position alone, so it is moved here for the next LineTo to go on from.
  state_.position = p;
}

void DeviceContext::Polyline(std::span<const Point> points) {
  Canvas canvas(target_, state_.clip);
  const std::vector<Point> device = ToDevice(points);
  PenStroker(canvas, state_.pen, BackgroundPixel()).Polyline(device, false);
}

void DeviceContext::Polygon(std::span<const Point> points) {
  Canvas canvas(target_, state_.clip);
  const std::vector<Point> device = ToDevice(points);
  // Filled before the outline is drawn, so that the pen's pixels end up on top along the edge.
  if (!state_.brush.IsNull()) FillPolygon(canvas, device, PixelFromColour(state_.brush.colour));
  PenStroker(canvas, state_.pen, BackgroundPixel()).Polyline(device, true);
}

void DeviceContext::Rectangle(const Rect& rect) { StrokeAndFillShape(rect, 0, 0); }
void DeviceContext::RoundRect(const Rect& rect, int ellipseWidth, int ellipseHeight) {
  StrokeAndFillShape(rect, ellipseWidth, ellipseHeight);
}
void DeviceContext::Ellipse(const Rect& rect) {
  // Put in order before the sizes are taken: a reversed rectangle would give negative ones, which
  // StrokeAndFillShape draws with square corners. An ellipse is the rounded rectangle whose corner
  // ellipses span the whole box.
  const Rect r = Normalised(rect);
  StrokeAndFillShape(r, r.Width(), r.Height());
}

void DeviceContext::StrokeAndFillShape(const Rect& rect, int ellipseWidth, int ellipseHeight) {
  Canvas canvas(target_, state_.clip);
  const Rect box = ToDevice(Normalised(rect));
  const Pen& pen = state_.pen;
  const bool rounded = ellipseWidth > 0 && ellipseHeight > 0;
  if (pen.style == PenStyle::kNull) {
    if (!state_.brush.IsNull()) {
      // Without a pen the shape loses its last column and row: a box from 0 to 10 fills pixels 0
      // to 8.
      const Rect smaller{box.left, box.top, box.right - 1, box.bottom - 1};
      FillShape(canvas, RoundedShape(smaller, ellipseWidth, ellipseHeight),
                PixelFromColour(state_.brush.colour));
    }
    return;
  }
  const RoundedShape shape(box, ellipseWidth, ellipseHeight);
  if (!state_.brush.IsNull()) FillShape(canvas, shape, PixelFromColour(state_.brush.colour));
  const std::uint32_t pixel = PixelFromColour(pen.colour);
  if (pen.width > 1) {
    // A wide outline is the band between the shape grown by half the width
    // and the shape shrunk by the rest.
    const int width = std::min(pen.width, PenStroker::kMaxWidth);
    // An odd width puts the extra pixel inside: width 5 gives 2 outside and 3 inside.
    const int out = width / 2;
    const int in = width - out;
    // A corner ellipse larger than the box counts as the box's own size before it is grown or
    // shrunk. With a box 20 wide, an ellipse of 100 and a pen of 4, the outer ellipse is 24 and
    // the inner 16, the widths of the two inflated boxes.
    ellipseWidth = std::min(ellipseWidth, box.Width());
    ellipseHeight = std::min(ellipseHeight, box.Height());
    const RoundedShape outer(box.Inflate(out, out), rounded ? ellipseWidth + 2 * out : 0,
                             rounded ? ellipseHeight + 2 * out : 0);
    // The ellipse sizes are full axes, so they change by twice the inset; once the pen uses them
    // up, the inner corners become square.
    const RoundedShape inner(box.Inflate(-in, -in), rounded ? std::max(0, ellipseWidth - 2 * in) : 0,
                             rounded ? std::max(0, ellipseHeight - 2 * in) : 0);
    const Rect rows = outer.Box().Intersect(canvas.Clip());
    for (int y = rows.top; y < rows.bottom; ++y) {
      const RoundedShape::Span o = outer.SpanAt(y);
      const RoundedShape::Span i = inner.SpanAt(y);
      // The row misses the hole, or the pen is so wide that no hole is left, so the band is the
      // whole outer span.
      if (i.IsEmpty()) {
        canvas.FillSpan(y, o.left, o.right, pixel);
      } else {
        // Only the two sides are painted; the fill between them must stay.
        canvas.FillSpan(y, o.left, i.left, pixel);
        canvas.FillSpan(y, i.right, o.right, pixel);
      }
    }
    return;
  }
  const std::span<const int> pattern = PenStroker::DashPattern(pen.style);
  // An empty pattern stands for an unbroken line, which can be painted row by row in any order.
  if (pattern.empty()) {
    std::vector<RoundedShape::Span> spans;
    const Rect rows = box.Intersect(canvas.Clip());
    for (int y = rows.top; y < rows.bottom; ++y) {
      spans.clear();
      shape.BoundaryAt(y, spans);
      for (const auto& s : spans) canvas.FillSpan(y, s.left, s.right, pixel);
    }
    return;
  }
  const std::optional<std::uint32_t> gap = BackgroundPixel();
  // Dashes run along the outline, so its pixels are taken in path order and the index serves as
  // the place in the pattern.
  const std::vector<Point> path = shape.BoundaryPath(canvas.Clip());
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (PenStroker::DashOn(pattern, static_cast<int>(i))) {
      canvas.SetPixel(path[i].x, path[i].y, pixel);
    } else if (gap) {
      canvas.SetPixel(path[i].x, path[i].y, *gap);
    }
  }
}

void DeviceContext::DrawEdge(Rect& rect, unsigned edge, unsigned flags) {
  Canvas canvas(target_, state_.clip);
  Rect device = ToDevice(rect);
  PaintEdge(canvas, device, edge, flags);
  // The rectangle comes back as PaintEdge left it, in logical coordinates: with the origin at (10,
  // 5), a device corner at (12, 7) is returned as (2, 2).
  rect = device.Offset(-state_.origin.x, -state_.origin.y);
}

void DeviceContext::DrawButtonFrame(const Rect& rect, const ButtonFrameStyle& style) {
  Canvas canvas(target_, state_.clip);
  PaintButtonFrame(canvas, ToDevice(rect), style);
}

void DeviceContext::GradientFill(std::span<const TriVertex> vertices, std::span<const GradientRect> rects,
                                 GradientMode mode) {
  Canvas canvas(target_, state_.clip);
  auto vertex = [&](int i) {
    // Works on a copy, since the caller's vertices must stay in logical coordinates and may serve
    // several rectangles.
    TriVertex v = vertices[static_cast<std::size_t>(i)];
    const Point p = ToDevice(Point{v.x, v.y});
    v.x = p.x;
    v.y = p.y;
    return v;
  };
  const int count = static_cast<int>(vertices.size());
  for (const GradientRect& r : rects) {
    // A bad index skips just this rectangle; the others are still painted.
    if (r.upperLeft < 0 || r.upperLeft >= count || r.lowerRight < 0 || r.lowerRight >= count) continue;
    PaintGradientRect(canvas, vertex(r.upperLeft), vertex(r.lowerRight), mode);
  }
}

void DeviceContext::GradientFill(std::span<const TriVertex> vertices,
                                 std::span<const GradientTriangle> triangles) {
  Canvas canvas(target_, state_.clip);
  auto vertex = [&](int i) {
    TriVertex v = vertices[static_cast<std::size_t>(i)];
    const Point p = ToDevice(Point{v.x, v.y});
    v.x = p.x;
    v.y = p.y;
    return v;
  };
  const int count = static_cast<int>(vertices.size());
  auto valid = [count](int i) { return i >= 0 && i < count; };
  for (const GradientTriangle& t : triangles) {
    // Checked before vertex() runs, because that indexes the span without a check.
    if (!valid(t.vertex1) || !valid(t.vertex2) || !valid(t.vertex3)) continue;
    PaintGradientTriangle(canvas, vertex(t.vertex1), vertex(t.vertex2), vertex(t.vertex3));
  }
}

void DeviceContext::Blit(Point dest, const Bitmap& source, const Rect& srcRect, const BlitOptions& options) {
  const Rect src = LimitCoordinates(srcRect);
  // The target gets the size of the source rectangle, which leads StretchBlit to its unscaled
  // path.
  StretchBlit(Rect::FromPointSize(LimitCoordinates(dest), src.GetSize()), source, src, options);
}

void DeviceContext::StretchBlit(const Rect& dest, const Bitmap& source, const Rect& sourceRect,
                                const BlitOptions& options) {
  const Rect srcRect = LimitCoordinates(sourceRect);
  // The scaling further down divides by the target's width and height, so empty rectangles have to
  // leave here.
  if (dest.IsEmpty() || srcRect.IsEmpty() || options.constantAlpha <= 0) return;
  const Rect d = ToDevice(dest);
  // The rows are written without a Canvas, so this cut is what keeps the writes inside the clip
  // and the bitmap.
  Rect visible = d.Intersect(state_.clip).Intersect(target_.Bounds());
  const bool unscaled = d.GetSize() == srcRect.GetSize();
  if (unscaled) {
    // Only the part of srcRect inside the source has pixels to give.
    const Rect inside = srcRect.Intersect(source.Bounds());
    // Moves the usable source area to its place in the target. Source columns -5 to 15 of a
    // picture 10 wide, drawn at 100, leave 0 to 10, which lands on 105 to 115.
    visible = visible.Intersect(inside.Offset(d.left - srcRect.left, d.top - srcRect.top));
  }
  if (visible.IsEmpty()) return;
  const bool keyed = options.transparentColour != NoColour;
  // Brought into pixel order without alpha, to compare with source pixels: the colour 0x000000FF,
  // red, becomes 0xFF0000.
  const std::uint32_t key = PixelFromColour(options.transparentColour) & 0xFFFFFFu;
  const std::uint32_t constant = static_cast<std::uint32_t>(std::min(options.constantAlpha, 255));
  auto blend = [&](std::uint32_t& target, std::uint32_t s) {
    if (keyed && (s & 0xFFFFFFu) == key) return;
    std::uint32_t alpha = constant;
    // The two opacities multiply, rounded: 128 and 128 give (16384 + 127) / 255 = 64.
    if (options.blendAlpha) alpha = constant == 255 ? (s >> 24) : ((s >> 24) * constant + 127) / 255;
    target = Canvas::Over(target, s, static_cast<int>(alpha));
  };
  if (unscaled) {
    const int n = visible.Width();
    for (int y = visible.top; y < visible.bottom; ++y) {
      // Undoes the shift from source to target; the cut of visible above guarantees that the row
      // and the n columns exist in the source.
      const std::uint32_t* src = source.Row(y - d.top + srcRect.top) + (visible.left - d.left + srcRect.left);
      std::uint32_t* dst = target_.Row(y) + visible.left;
      if (!keyed && constant == 255) {
        // Source-over at full opacity gives the source's colour, opaque:
        // a plain copy of the row.
        if (options.blendAlpha) {
          Canvas::BlendRow(dst, src, n);
        } else {
          for (int i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
        }
      } else {
        // A key colour or a partial opacity has to be decided pixel by pixel.
        for (int i = 0; i < n; ++i) blend(dst[i], src[i]);
      }
    }
    return;
  }
  // The source column and row under the centre of each target pixel.
  auto sourceOf = [](int i, int srcStart, int srcLength, int dstLength) {
    // The doubled terms stand for the half pixel of a centre without fractions. Shrinking 8
    // columns to 4 picks 1, 3, 5 and 7; stretching 4 to 8 picks each one twice. 64 bits are needed
    // because index times length can exceed int.
    return srcStart + static_cast<int>((std::int64_t{2} * i + 1) * srcLength / (std::int64_t{2} * dstLength));
  };
  // The columns are the same for each row, so they are worked out once.
  std::vector<int> columns(static_cast<std::size_t>(visible.Width()));
  for (int x = visible.left; x < visible.right; ++x) {
    columns[static_cast<std::size_t>(x - visible.left)] =
        sourceOf(x - d.left, srcRect.left, srcRect.Width(), d.Width());
  }
  if (!keyed && constant == 255 && srcRect.Intersect(source.Bounds()) == srcRect) {
    // Every pixel has a source pixel, and the blend is the unscaled one: each
    // row is gathered and then copied or blended as a row.
    const int n = visible.Width();
    std::vector<std::uint32_t> gathered(static_cast<std::size_t>(n));
    for (int y = visible.top; y < visible.bottom; ++y) {
      const std::uint32_t* srcRow =
          source.Row(sourceOf(y - d.top, srcRect.top, srcRect.Height(), d.Height()));
      std::uint32_t* dst = target_.Row(y) + visible.left;
      if (options.blendAlpha) {
        for (int i = 0; i < n; ++i)
          gathered[static_cast<std::size_t>(i)] = srcRow[columns[static_cast<std::size_t>(i)]];
        // BlendRow needs its source pixels side by side, hence the gathered copy.
        Canvas::BlendRow(dst, gathered.data(), n);
      } else {
        for (int i = 0; i < n; ++i) dst[i] = srcRow[columns[static_cast<std::size_t>(i)]] | 0xFF000000u;
      }
    }
    return;
  }
  for (int y = visible.top; y < visible.bottom; ++y) {
    const int sy = sourceOf(y - d.top, srcRect.top, srcRect.Height(), d.Height());
    // srcRect may reach beyond the source here; target pixels that would take their colour from
    // there stay as they are.
    if (sy < 0 || sy >= source.Height()) continue;
    const std::uint32_t* srcRow = source.Row(sy);
    std::uint32_t* dstRow = target_.Row(y);
    for (int x = visible.left; x < visible.right; ++x) {
      const int sx = columns[static_cast<std::size_t>(x - visible.left)];
      if (sx >= 0 && sx < source.Width()) blend(dstRow[x], srcRow[sx]);
    }
  }
}

void DeviceContext::DrawIcon(const Rect& dest, const Icon& icon) {
  if (icon.IsEmpty()) return;
  if (icon.hasAlpha) {
    // The picture's alpha says what shows through, so the mask is not consulted.
    StretchBlit(dest, icon.colour, icon.colour.Bounds(), BlitOptions{.blendAlpha = true});
    return;
  }
  const Rect d = ToDevice(dest);
  const Rect visible = d.Intersect(state_.clip).Intersect(target_.Bounds());
  // A mask with fewer entries than the picture has pixels is not used, and the icon is then drawn
  // as an opaque block.
  const bool masked = icon.mask.size() >= icon.colour.Pixels().size();
  for (int y = visible.top; y < visible.bottom; ++y) {
    // Samples at pixel centres as StretchBlit does. The whole icon is the source, so the result
    // stays within 0 to Height() - 1 and needs no check.
    const int sy = static_cast<int>((std::int64_t{2} * (y - d.top) + 1) * icon.Height() /
                                    (std::int64_t{2} * d.Height()));
    std::uint32_t* row = target_.Row(y);
    for (int x = visible.left; x < visible.right; ++x) {
      const int sx = static_cast<int>((std::int64_t{2} * (x - d.left) + 1) * icon.Width() /
                                      (std::int64_t{2} * d.Width()));
      const std::uint32_t c = icon.colour.Pixel(sx, sy);
      const bool through = masked && icon.mask[static_cast<std::size_t>(sy) * icon.Width() + sx] != 0;
      // Where the mask is set, the colour is XORed into the target and the target's alpha stays:
      // black leaves the pixel unchanged, white turns 0xFF102030 into 0xFFEFDFCF. Elsewhere the
      // colour replaces the pixel, opaque.
      row[x] = through ? (row[x] ^ (c & 0xFFFFFFu)) : (c | 0xFF000000u);
    }
  }
}

TextLayout DeviceContext::DrawText(std::string_view utf8, const Rect& rect, const TextFormat& format) {
  const std::shared_ptr<const Font> font = CurrentFont();
  if (!font) return {};
  const Rect box = LimitCoordinates(rect);
  // Laid out in logical coordinates, which is also what the caller gets back; each line is moved
  // by the origin only when it is painted.
  TextLayout layout = LayOutText(utf8, box, format, *font);
  // Measuring stops before the first pixel is touched.
  if (format.calcRect) return layout;
  // noClip lifts only the limit of the text's own box; the context's clip still holds.
  const Rect clip = format.noClip ? state_.clip : state_.clip.Intersect(ToDevice(box));
  Canvas canvas(target_, clip);
  const std::uint32_t pixel = PixelFromColour(state_.textColour);
  const std::optional<std::uint32_t> background = BackgroundPixel();
  for (const TextLine& line : layout.lines) {
    PaintTextRun(canvas, *font, ToDevice(Point{line.x, line.y}), TextRun{line.text, line.underlined}, pixel,
                 background);
  }
  return layout;
}

void DeviceContext::TextOut(Point p, std::string_view utf8) {
  const std::shared_ptr<const Font> font = CurrentFont();
  if (!font) return;
  Canvas canvas(target_, state_.clip);
  const std::u32string text = text::Utf8ToUtf32(utf8);
  // Painted as one run from p, with no layout, no underlines and no use of the current position.
  PaintTextRun(canvas, *font, ToDevice(p), TextRun{text, {}}, PixelFromColour(state_.textColour),
               BackgroundPixel());
}

Size DeviceContext::GetTextExtent(std::string_view utf8) {
  const std::shared_ptr<const Font> font = CurrentFont();
  if (!font) return {};
  // The height comes from the font alone, so an empty text still measures one line high.
  return {font->TextWidth(text::Utf8ToUtf32(utf8)), font->Metrics().height};
}

}  // namespace gfx
