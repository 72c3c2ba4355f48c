/*
 * Paints the popup scene through the gfx layer, from back to front. The constructor converts the
 * scene's pictures to bitmaps and makes both fonts; Draw then opens a device context on the target
 * and lays down the gradient, the frame and lines, the texts and last the pictures, changing the
 * selected pen, brush and font as it goes.
 */
#include "OurScene.h"

#include "platform/gfx/DeviceContext.h"

namespace {

gfx::Bitmap ToBitmap(const scene::Picture& p) {
  gfx::Bitmap b(p.width, p.height);
  // One straight copy, which fits only if the bitmap's rows follow each other without padding.
  std::copy(p.pixels.begin(), p.pixels.end(), b.Pixels().begin());
  return b;
}

gfx::Colour FromRgb(std::uint32_t rgb) { return gfx::MakeColour(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Each 8-bit channel moves to the high byte of a 16-bit one: 0x0A246A gives 0x0A00, 0x2400 and
// 0x6A00.
gfx::TriVertex Vertex(int x, int y, std::uint32_t rgb) {
  return {x, y, static_cast<std::uint16_t>((rgb >> 16) << 8), static_cast<std::uint16_t>(((rgb >> 8) & 0xFF) << 8),
          static_cast<std::uint16_t>((rgb & 0xFF) << 8), 0};
}

}  // namespace

// Only a reference to the scene is kept, so the scene must outlive this object.
OurScene::OurScene(const scene::Scene& scene)
    : scene_(scene),
      cover_(ToBitmap(scene.cover)),
      button_(ToBitmap(scene.button)),
      star_(ToBitmap(scene.star)),
      regular_(gfx::Font::Create({.family = "DejaVu Sans", .height = -scene::kFontPixels})),
      bold_(gfx::Font::Create({.family = "DejaVu Sans", .height = -scene::kFontPixels, .weight = 700})) {}

void OurScene::Draw(gfx::Bitmap& target) const {
  gfx::DeviceContext dc(target);
  dc.SetBackgroundMode(gfx::BackgroundMode::kTransparent);

  // The two vertices are opposite corners of the whole scene, so each frame covers the last one
  // without clearing, and everything else must be drawn after the gradient.
  const gfx::TriVertex vertices[] = {Vertex(0, 0, scene::kGradientTop),
                                     Vertex(scene::kWidth, scene::kHeight, scene::kGradientBottom)};
  const gfx::GradientRect mesh[] = {{0, 1}};
  dc.GradientFill(vertices, mesh, gfx::GradientMode::kVertical);

  gfx::Rect border{2, 2, scene::kWidth - 2, scene::kHeight - 2};
  dc.DrawEdge(border, gfx::kEdgeRaised, gfx::kBorderRect | gfx::kBorderAdjust);
  dc.DrawEdge(border, gfx::kEdgeSunken, gfx::kBorderRect | gfx::kBorderAdjust);

  // With a null brush the rounded rectangle is outline only and the gradient stays visible inside
  // it.
  dc.SelectBrush(gfx::Brush::Null());
  dc.SelectPen(gfx::Pen::Solid(FromRgb(scene::kFrameColour)));
  dc.RoundRect({8, 8, scene::kWidth - 8, scene::kHeight - 8}, 16, 16);

  dc.SelectPen({gfx::PenStyle::kDash, 1, FromRgb(scene::kFrameColour)});
  const gfx::Point first[] = {{90, 110}, {380, 110}};
  dc.Polyline(first);
  dc.SelectPen({gfx::PenStyle::kDashDot, 1, FromRgb(scene::kFrameColour)});
  const gfx::Point second[] = {{90, 142}, {380, 142}};
  dc.Polyline(second);

  dc.SetTextColour(FromRgb(scene::kTextColour));
  for (const scene::TextItem& t : scene_.texts) {
    dc.SelectFont(t.bold ? bold_ : regular_);
    dc.DrawText(t.text, {t.left, t.top, t.right, t.bottom},
                {.wordBreak = t.wordWrap, .noPrefix = true, .endEllipsis = true, .editControl = true});
  }

  for (const scene::Placed& p : scene_.blits) {
    // Pictures are told apart by address, not content: a pointer to neither the scene's cover nor
    // its button draws the star.
    const gfx::Bitmap& b = p.picture == &scene_.cover ? cover_ : p.picture == &scene_.button ? button_ : star_;
    dc.Blit({p.x, p.y}, b, b.Bounds(), gfx::BlitOptions{.blendAlpha = true});
  }
}
