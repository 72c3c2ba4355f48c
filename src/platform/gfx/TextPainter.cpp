#include "platform/gfx/TextPainter.h"

#include <algorithm>
#include <array>

#include "platform/gfx/TextShaper.h"

namespace gfx {

namespace {

// Where the pixel (u, v) of the unturned line (u along the baseline, v down
// from the cell's top) lands for each quarter turn counter-clockwise: the
// direction of the baseline, the direction of "down", and the offset that
// keeps the turned pixel squares on the grid.
struct Turn {
  int ux, uy;
  int vx, vy;
  int offX, offY;
};
constexpr std::array<Turn, 4> kTurns = {{
    {1, 0, 0, 1, 0, 0},
    {0, -1, 1, 0, 0, -1},
    {-1, 0, 0, -1, -1, -1},
    {0, 1, -1, 0, -1, 0},
}};

class Frame {
 public:
  Frame(Canvas& canvas, Point reference, int turns) : canvas_(canvas), ref_(reference), t_(kTurns[turns]) {}

  Point Map(int u, int v) const {
    return {ref_.x + t_.ux * u + t_.vx * v + t_.offX, ref_.y + t_.uy * u + t_.vy * v + t_.offY};
  }
  // Fills the unturned rectangle [u0, u1) x [v0, v1).
  void Fill(int u0, int v0, int u1, int v1, std::uint32_t pixel) {
    if (u1 <= u0 || v1 <= v0) return;
    const Point a = Map(u0, v0);
    const Point b = Map(u1 - 1, v1 - 1);
    canvas_.FillRect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1},
                     pixel);
  }
  void Glyph(const gfx::Glyph& g, int u, int v, std::uint32_t pixel) {
    if (g.width == 0) return;
    if (t_.ux == 1) {
      GlyphUnturned(g, ref_.x + u, ref_.y + v, pixel);
      return;
    }
    for (int y = 0; y < g.height; ++y) {
      const std::uint8_t* cov =
          g.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.stride);
      for (int x = 0; x < g.width; ++x) {
        if (cov[x] == 0) continue;
        const Point p = Map(u + x, v + y);
        canvas_.BlendPixel(p.x, p.y, pixel, cov[x]);
      }
    }
  }

 private:
  void GlyphUnturned(const gfx::Glyph& g, int left, int top, std::uint32_t pixel) {
    const Rect& clip = canvas_.Clip();
    const Rect r = Rect{left, top, left + g.width, top + g.height}.Intersect(clip);
    if (r.IsEmpty()) return;
    // The zero padding of the coverage rows is blended too where it stays
    // inside the clip: zero coverage leaves a pixel as it was, and rows of
    // whole groups of four need no pixel-by-pixel tail.
    int width = r.Width();
    const int padded = (width + 3) & ~3;
    if (r.left + padded <= clip.right && r.left - left + padded <= g.stride) width = padded;
    Bitmap& target = canvas_.Target();
    Canvas::BlendRows(target.Row(r.top) + r.left, target.Stride(),
                      g.coverage.data() + static_cast<std::size_t>(r.top - top) * g.stride + (r.left - left),
                      g.stride, width, r.Height(), pixel);
  }

  Canvas& canvas_;
  Point ref_;
  Turn t_;
};

}  // namespace

void PaintTextRun(Canvas& canvas, const Font& font, Point reference, const TextRun& run, std::uint32_t pixel,
                  std::optional<std::uint32_t> background) {
  const TextMetrics& m = font.Metrics();
  Frame frame(canvas, reference, font.QuarterTurns());
  const ShapedText shaped = ShapeText(font, run.text);
  const int width = shaped.width;
  if (background) frame.Fill(0, 0, width, m.height, *background);
  for (const PlacedGlyph& placed : shaped.glyphs) {
    const Glyph& g = *placed.glyph;
    frame.Glyph(g, placed.x + g.left, m.ascent - g.top - placed.raise, pixel);
    if (std::find(run.underlined.begin(), run.underlined.end(), static_cast<int>(placed.cluster)) !=
        run.underlined.end()) {
      frame.Fill(placed.x, m.ascent + m.underlinePosition, placed.x + placed.advance,
                 m.ascent + m.underlinePosition + m.underlineThickness, pixel);
    }
  }
  if (font.Request().underline) {
    frame.Fill(0, m.ascent + m.underlinePosition, width,
               m.ascent + m.underlinePosition + m.underlineThickness, pixel);
  }
  if (font.Request().strikeout) {
    frame.Fill(0, m.ascent - m.strikeoutPosition, width,
               m.ascent - m.strikeoutPosition + m.strikeoutThickness, pixel);
  }
}

}  // namespace gfx
