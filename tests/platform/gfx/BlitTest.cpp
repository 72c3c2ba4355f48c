#include <gtest/gtest.h>

#include <vector>

#include "PixelArt.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/DeviceContext.h"

namespace {

using gfx::BlitOptions;
using gfx::MakePixel;
using gfx::Rect;
using namespace gfxtest;

const Legend kLegend = {{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}, {kBlue, 'b'}};

// A 3 x 2 source: red, blue, black / blue, black, red.
gfx::Bitmap Source() {
  gfx::Bitmap b(3, 2);
  const std::uint32_t r = gfx::PixelFromColour(kRed), u = gfx::PixelFromColour(kBlue),
                      k = gfx::PixelFromColour(kBlack);
  const std::uint32_t pixels[] = {r, u, k, u, k, r};
  std::copy(std::begin(pixels), std::end(pixels), b.Pixels().begin());
  return b;
}

TEST(Blit, CopiesPartOfASourceAndClips) {
  gfx::Bitmap target = WhiteBitmap(4, 3);
  gfx::DeviceContext dc(target);
  dc.Blit({2, 1}, Source(), {1, 0, 3, 2});
  EXPECT_EQ(ToArt(target, kLegend), (Art{"....", "..b#", "..#r"}));
  // Off the target's edge and partly outside the source: only what overlaps.
  gfx::Bitmap edge = WhiteBitmap(3, 2);
  gfx::DeviceContext dc2(edge);
  dc2.Blit({-1, 1}, Source(), {0, 0, 5, 5});
  EXPECT_EQ(ToArt(edge, kLegend), (Art{"...", "b#."}));
}

TEST(Blit, TransparentColourIsLeftOut) {
  gfx::Bitmap target = WhiteBitmap(3, 2);
  gfx::DeviceContext dc(target);
  dc.Blit({0, 0}, Source(), Source().Bounds(), BlitOptions{.transparentColour = kBlack});
  EXPECT_EQ(ToArt(target, kLegend), (Art{"rb.", "b.r"}));
}

TEST(Blit, BlendsByPerPixelAlpha) {
  struct Case {
    std::uint32_t source;
    std::uint32_t target;
    int constantAlpha;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {MakePixel(255, 10, 20, 30), MakePixel(255, 200, 200, 200), 255, MakePixel(255, 10, 20, 30)},
      {MakePixel(0, 10, 20, 30), MakePixel(255, 200, 200, 200), 255, MakePixel(255, 200, 200, 200)},
      // 128/255 of the way: 200 + (0 - 200) * 128 / 255 = 99.6, rounded 100.
      {MakePixel(128, 0, 255, 200), MakePixel(255, 200, 0, 200), 255, MakePixel(255, 100, 128, 200)},
      // A constant opacity multiplies the pixel's own.
      {MakePixel(255, 0, 0, 0), MakePixel(255, 255, 255, 255), 51, MakePixel(255, 204, 204, 204)},
      // Over a half-transparent target the result gains opacity.
      {MakePixel(128, 255, 0, 0), MakePixel(128, 0, 0, 255), 255, MakePixel(192, 170, 0, 85)},
  };
  for (const Case& c : cases) {
    gfx::Bitmap source(1, 1, c.source);
    gfx::Bitmap target(1, 1, c.target);
    gfx::DeviceContext dc(target);
    dc.Blit({0, 0}, source, source.Bounds(),
            BlitOptions{.blendAlpha = true, .constantAlpha = c.constantAlpha});
    EXPECT_EQ(target.Pixel(0, 0), c.expected) << std::hex << c.source << " over " << c.target;
  }
}

TEST(Blit, LongRowsBlendLikeSinglePixels) {
  // Rows long enough for the four-at-a-time path, with one half-transparent
  // target pixel among opaque ones: every pixel must come out as the rounded
  // mix d + (s - d) * a / 255 (or, over the translucent one, source-over).
  constexpr int kWidth = 11;
  gfx::Bitmap source(kWidth, 1);
  gfx::Bitmap target(kWidth, 1);
  for (int x = 0; x < kWidth; ++x) {
    source.Pixel(x, 0) = MakePixel(x * 25, 250 - x * 20, x * 23, 99);
    target.Pixel(x, 0) = MakePixel(255, x * 21, 200 - x * 9, 7 * x);
  }
  target.Pixel(5, 0) = MakePixel(128, 0, 0, 255);
  const gfx::Bitmap before = target;
  gfx::DeviceContext(target).Blit({0, 0}, source, source.Bounds(), BlitOptions{.blendAlpha = true});
  for (int x = 0; x < kWidth; ++x) {
    const std::uint32_t s = source.Pixel(x, 0), d = before.Pixel(x, 0);
    const int a = gfx::PixelAlpha(s);
    auto mix = [a](int sc, int dc) { return (sc * a + dc * (255 - a) + 127) / 255; };
    if (x == 5) {
      // Source-over: alpha a + 128 * (255 - a) / 255, rounded.
      EXPECT_EQ(gfx::PixelAlpha(target.Pixel(x, 0)), (a * 255 + 128 * (255 - a) + 127) / 255);
      continue;
    }
    EXPECT_EQ(target.Pixel(x, 0), MakePixel(255, mix(gfx::PixelRed(s), gfx::PixelRed(d)),
                                            mix(gfx::PixelGreen(s), gfx::PixelGreen(d)),
                                            mix(gfx::PixelBlue(s), gfx::PixelBlue(d))))
        << "pixel " << x;
  }

  // Text blends one colour the same way; an 11-pixel glyph row exercises it.
  gfx::Bitmap row(kWidth, 1, MakePixel(255, 10, 20, 30));
  gfx::Canvas canvas(row, row.Bounds());
  std::uint8_t coverage[kWidth];
  for (int x = 0; x < kWidth; ++x) coverage[x] = static_cast<std::uint8_t>(x * 25);
  gfx::Canvas::BlendRow(row.Row(0), coverage, MakePixel(0, 250, 120, 0), kWidth);
  for (int x = 0; x < kWidth; ++x) {
    const int a = coverage[x];
    EXPECT_EQ(row.Pixel(x, 0),
              MakePixel(255, (250 * a + 10 * (255 - a) + 127) / 255, (120 * a + 20 * (255 - a) + 127) / 255,
                        (30 * (255 - a) + 127) / 255))
        << "pixel " << x;
  }
}

TEST(Blit, WithoutBlendingAlphaIsIgnored) {
  gfx::Bitmap source(1, 1, MakePixel(0, 1, 2, 3));
  gfx::Bitmap target = WhiteBitmap(1, 1);
  gfx::DeviceContext(target).Blit({0, 0}, source, source.Bounds());
  EXPECT_EQ(target.Pixel(0, 0), MakePixel(255, 1, 2, 3));

  // Over translucent and opaque targets alike, a row of any source alpha
  // lands as the source's colours, opaque.
  gfx::Bitmap row(3, 1);
  row.Pixel(0, 0) = MakePixel(0, 9, 8, 7);
  row.Pixel(1, 0) = MakePixel(128, 6, 5, 4);
  row.Pixel(2, 0) = MakePixel(255, 3, 2, 1);
  gfx::Bitmap under(4, 1, MakePixel(0, 50, 50, 50));
  under.Pixel(3, 0) = MakePixel(77, 60, 60, 60);
  gfx::DeviceContext(under).Blit({1, 0}, row, row.Bounds());
  EXPECT_EQ(under.Pixel(0, 0), MakePixel(0, 50, 50, 50));
  EXPECT_EQ(under.Pixel(1, 0), MakePixel(255, 9, 8, 7));
  EXPECT_EQ(under.Pixel(2, 0), MakePixel(255, 6, 5, 4));
  EXPECT_EQ(under.Pixel(3, 0), MakePixel(255, 3, 2, 1));
}

TEST(StretchBlit, NearestNeighbourBothWays) {
  gfx::Bitmap up = WhiteBitmap(6, 4);
  gfx::DeviceContext(up).StretchBlit({0, 0, 6, 4}, Source(), Source().Bounds());
  EXPECT_EQ(ToArt(up, kLegend), (Art{"rrbb##", "rrbb##", "bb##rr", "bb##rr"}));

  gfx::Bitmap down = WhiteBitmap(2, 1);
  gfx::DeviceContext(down).StretchBlit({0, 0, 2, 1}, up, up.Bounds());
  // Each target pixel samples the source under its centre: columns 1 and 4
  // of row 2.
  EXPECT_EQ(ToArt(down, kLegend), (Art{"br"}));
}

// Scaled, each target pixel is the source pixel under its centre put over
// it as Over puts one pixel, whatever the options; pixels without a source
// pixel (the source rectangle reaching past the source) are left alone.
TEST(StretchBlit, ScaledPixelsBlendAsSinglePixelsDo) {
  gfx::Bitmap source(5, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      source.Pixel(x, y) = MakePixel(40 * x + 60 * y, 50 * x, 255 - 40 * x, 90 * y);
    }
  }
  const gfx::Colour key = gfx::ColourFromPixel(source.Pixel(2, 1));
  const struct {
    BlitOptions options;
    Rect from;
  } cases[] = {
      {BlitOptions{}, source.Bounds()},
      {BlitOptions{.blendAlpha = true}, source.Bounds()},
      {BlitOptions{.blendAlpha = true, .constantAlpha = 128}, source.Bounds()},
      {BlitOptions{.transparentColour = key}, source.Bounds()},
      {BlitOptions{.blendAlpha = true}, Rect{-1, 0, 7, 3}},
  };
  for (const auto& c : cases) {
    gfx::Bitmap target(9, 7);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 9; ++x) target.Pixel(x, y) = MakePixel(255, 20 * x, 30 * y, 100);
    }
    gfx::Bitmap expected = target;
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 9; ++x) {
        const int sx = c.from.left + (2 * x + 1) * c.from.Width() / 18;
        const int sy = c.from.top + (2 * y + 1) * c.from.Height() / 14;
        if (sx < 0 || sx >= source.Width()) continue;
        const std::uint32_t s = source.Pixel(sx, sy);
        if (c.options.transparentColour != gfx::NoColour &&
            (s & 0xFFFFFFu) == (gfx::PixelFromColour(key) & 0xFFFFFFu)) {
          continue;
        }
        const int own = c.options.blendAlpha ? static_cast<int>(s >> 24) : 255;
        const int alpha = c.options.constantAlpha == 255 ? own : (own * c.options.constantAlpha + 127) / 255;
        expected.Pixel(x, y) = gfx::Canvas::Over(expected.Pixel(x, y), s, alpha);
      }
    }
    gfx::DeviceContext(target).StretchBlit(target.Bounds(), source, c.from, c.options);
    EXPECT_EQ(std::vector<std::uint32_t>(target.Pixels().begin(), target.Pixels().end()),
              std::vector<std::uint32_t>(expected.Pixels().begin(), expected.Pixels().end()))
        << "alpha " << c.options.constantAlpha << " blend " << c.options.blendAlpha << " from "
        << c.from.left;
  }
}

TEST(DrawIcon, MaskLetsTheTargetShowThrough) {
  gfx::Icon icon;
  icon.colour = gfx::Bitmap(2, 2, gfx::PixelFromColour(kBlack));
  icon.colour.Pixel(1, 1) = gfx::PixelFromColour(kRed);
  icon.mask = {0, 1, 1, 1};  // only the top-left pixel is opaque
  gfx::Bitmap target(4, 2, gfx::PixelFromColour(kBlue));
  gfx::DeviceContext dc(target);
  dc.DrawIcon({0, 0, 4, 2}, icon);
  // Through the mask, black leaves the target; red flips blue to magenta.
  EXPECT_EQ(ToArt(target, Legend{{kBlack, '#'}, {kBlue, 'b'}, {0x00FF00FF, 'm'}}), (Art{"##bb", "bbmm"}));
}

TEST(DeviceContext, OriginClipAndSavedState) {
  gfx::Bitmap target = WhiteBitmap(5, 3);
  gfx::DeviceContext dc(target);
  {
    gfx::DeviceContext::StateSaver saver(dc);
    dc.SetOrigin({1, 1});
    dc.IntersectClip({0, 0, 3, 5});
    EXPECT_EQ(dc.ClipBox(), (Rect{0, 0, 3, 2}));
    dc.FillRect({-1, -1, 10, 10}, kBlack);
    dc.SelectPen(gfx::Pen::Null());
  }
  EXPECT_EQ(ToArt(target, kLegend), (Art{".....", ".###.", ".###."}));
  EXPECT_EQ(dc.Origin(), (gfx::Point{0, 0}));
  EXPECT_EQ(dc.CurrentPen(), gfx::Pen{});
  dc.FillRect({0, 0, 1, 1}, kRed);
  EXPECT_EQ(dc.GetPixel({0, 0}), kRed);
  EXPECT_EQ(dc.GetPixel({9, 0}), gfx::NoColour);
  dc.Restore();  // nothing saved: no effect
  EXPECT_EQ(dc.ClipBox(), target.Bounds());
}

}  // namespace
