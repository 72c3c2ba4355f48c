/*
 * Checks Image through its public calls, from creation and copying to geometry, alpha, selection
 * and drawing. A test usually builds a picture of a few pixels with MakeImage, changes it, then
 * compares the lists from PixelsOf and AlphaOf, where pixel (x, y) stands at y * width + x. Tests
 * share only the colour constants, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/imaging/Image.h"

namespace imaging {
namespace {

using fixtures::AlphaOf;
using fixtures::MakeImage;
using fixtures::PixelsOf;
using gfx::MakeColour;

constexpr gfx::Colour kA = MakeColour(10, 20, 30);
constexpr gfx::Colour kB = MakeColour(200, 100, 0);
constexpr gfx::Colour kKey = MakeColour(255, 0, 255);

TEST(ImageTest, CreateMakesBlack24BitPictureAndRefusesBadSizes) {
  Image image;
  EXPECT_FALSE(image.IsValid());
  EXPECT_EQ(image.Bpp(), 0);
  // 32 is accepted as a depth, but the picture stays at 24 bits until alpha is added.
  ASSERT_TRUE(image.Create(3, 2, 32));
  EXPECT_EQ(image.Bpp(), 24);
  EXPECT_EQ(PixelsOf(image), std::vector<gfx::Colour>(6, 0));
  EXPECT_FALSE(image.AlphaIsValid());
  struct Case {
    int width, height, bpp;
  };
  // The first case starts from the valid 3 x 2 picture, so it also shows that a refused Create
  // discards the old one. 8192 x 8192 would take 201,326,592 bytes at three per pixel.
  for (Case c : {Case{0, 5, 24}, Case{5, -1, 24}, Case{3, 3, 8}, Case{Image::kMaxDimension + 1, 1, 24},
                 Case{8192, 8192, 24}}) {
    EXPECT_FALSE(image.Create(c.width, c.height, c.bpp)) << c.width << " x " << c.height << " @ " << c.bpp;
    EXPECT_FALSE(image.IsValid());
  }
}

TEST(ImageTest, CreateKeepsJpegQualityButDropsTransparency) {
  Image image;
  image.SetJpegQuality(60);
  image.Create(2, 2);
  image.SetTransIndex(0);
  image.SetTransColour(kKey);
  ASSERT_TRUE(image.HasTransColour());
  image.Create(4, 4);
  EXPECT_EQ(image.GetJpegQuality(), 60);
  EXPECT_FALSE(image.HasTransColour());
  // Quality is held within 1 to 100 instead of being refused.
  image.SetJpegQuality(0);
  EXPECT_EQ(image.GetJpegQuality(), 1);
  image.SetJpegQuality(150);
  EXPECT_EQ(image.GetJpegQuality(), 100);
}

TEST(ImageTest, CopyCarriesPixelsAlphaSelectionAndSettings) {
  Image image = MakeImage({{kA, kB}}, {{10, 20}});
  image.SelectionAddColour(kB);
  image.SetJpegQuality(42);
  const Image copy = image;
  EXPECT_EQ(copy, image);
  EXPECT_TRUE(copy.IsSelected(1, 0));
  EXPECT_FALSE(copy.IsSelected(0, 0));
  EXPECT_EQ(copy.GetAlpha(1, 0), 20);
  EXPECT_EQ(copy.GetJpegQuality(), 42);
}

TEST(ImageTest, FlipTurnsPixelsAlphaAndSelectionUpsideDown) {
  Image image = MakeImage({{kA}, {kB}, {kKey}}, {{1}, {2}, {3}});
  image.SelectionAddColour(kA);
  image.Flip();
  EXPECT_EQ(PixelsOf(image), (std::vector<gfx::Colour>{kKey, kB, kA}));
  EXPECT_EQ(AlphaOf(image), (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(image.IsSelected(0, 2));
  EXPECT_FALSE(image.IsSelected(0, 0));
}

TEST(ImageTest, MirrorTurnsPixelsAlphaAndSelectionLeftToRight) {
  Image image = MakeImage({{kA, kB, kKey}, {kKey, kKey, kA}}, {{1, 2, 3}, {4, 5, 6}});
  // kA sits at x = 0 in the top row and x = 2 below, so with width 3 the selected pixels swap to x
  // = 2 and x = 0.
  image.SelectionAddColour(kA);
  image.Mirror();
  EXPECT_EQ(PixelsOf(image), (std::vector<gfx::Colour>{kKey, kB, kA, kA, kKey, kKey}));
  EXPECT_EQ(AlphaOf(image), (std::vector<int>{3, 2, 1, 6, 5, 4}));
  EXPECT_TRUE(image.IsSelected(2, 0));
  EXPECT_TRUE(image.IsSelected(0, 1));
  EXPECT_FALSE(image.IsSelected(0, 0));
}

TEST(ImageTest, AlphaSplitAndPasteRoundTrip) {
  Image image = MakeImage({{kA, kB, kKey}}, {{0, 128, 255}});
  EXPECT_EQ(image.Bpp(), 32);
  const Image grey = image.AlphaSplit();
  ASSERT_TRUE(grey.IsValid());
  EXPECT_EQ(PixelsOf(grey),
            (std::vector<gfx::Colour>{0, MakeColour(128, 128, 128), MakeColour(255, 255, 255)}));
  // Splitting copies the alpha out and leaves the source's own in place.
  EXPECT_TRUE(image.AlphaIsValid());

  image.AlphaDelete();
  EXPECT_EQ(image.Bpp(), 24);
  EXPECT_FALSE(image.AlphaSplit().IsValid());
  // The picture has no alpha at this point, so pasting must create it, from grey levels equal to
  // the alpha values.
  ASSERT_TRUE(image.AlphaPaste(grey));
  EXPECT_EQ(AlphaOf(image), (std::vector<int>{0, 128, 255}));
  Image wrongSize;
  wrongSize.Create(2, 1);
  EXPECT_FALSE(image.AlphaPaste(wrongSize));
  EXPECT_EQ(AlphaOf(image), (std::vector<int>{0, 128, 255}));
}

// The transparency region of a shaped popup: every pixel that is not the key
// colour, in picture coordinates with the top row at y = 0.
TEST(ImageTest, SelectionOfEverythingButAColourBecomesRegion) {
  Image image = MakeImage({
      {kKey, kKey, kKey, kKey},
      {kKey, kA, kA, kKey},
      {kA, kA, kB, kKey},
  });
  image.SelectionAddColour(kKey);
  image.SelectionInvert();
  const gfx::Region region = image.SelectionToRegion();
  // Rectangles hold left, top, right, bottom, with right and bottom excluded: in row 1, x = 1 and
  // 2 give {1, 1, 3, 2}. Row 2 starts further left, so it needs a rectangle of its own.
  std::vector<gfx::Rect> expected{{1, 1, 3, 2}, {0, 2, 3, 3}};
  EXPECT_EQ(region.Rects(), expected);

  image.SelectionDelete();
  EXPECT_FALSE(image.SelectionIsValid());
  EXPECT_TRUE(image.SelectionToRegion().IsEmpty());
  // Inverting with no selection counts as inverting an empty one, so the whole 4 x 3 picture is
  // selected.
  image.SelectionInvert();
  EXPECT_EQ(image.SelectionToRegion(), gfx::Region(gfx::Rect{0, 0, 4, 3}));
}

TEST(ImageTest, LightAddsBrightnessAndClamps) {
  struct Case {
    int brightness;
    gfx::Colour expected;
  };
  const gfx::Colour start = MakeColour(0, 100, 250);
  // The value is added to each channel and held within 0 to 255: with 100, blue 250 becomes 350
  // and ends at 255; with -100, red 0 stays 0 and blue falls to 150.
  for (Case c : {Case{0, start}, Case{100, MakeColour(100, 200, 255)}, Case{-100, MakeColour(0, 0, 150)},
                 Case{255, MakeColour(255, 255, 255)}, Case{-1000, MakeColour(0, 0, 0)}}) {
    Image image = MakeImage({{start}}, {{77}});
    image.Light(c.brightness);
    EXPECT_EQ(image.GetPixel(0, 0), c.expected) << c.brightness;
    EXPECT_EQ(image.GetAlpha(0, 0), 77);
  }
}

TEST(ImageTest, ResampleUsesNearestNeighbour) {
  Image image = MakeImage({{kA, kB}, {kKey, 0}}, {{1, 2}, {3, 4}});
  // Source positions round down: target rows 0, 1, 2 read y * 2 / 3 = 0, 0, 1, so the top row
  // appears twice. Sampling at pixel centres would take row 1 from the lower source row instead.
  const Image up = image.Resample(4, 3);
  EXPECT_EQ(PixelsOf(up), (std::vector<gfx::Colour>{kA, kA, kB, kB, kA, kA, kB, kB, kKey, kKey, 0, 0}));
  EXPECT_EQ(AlphaOf(up), (std::vector<int>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4}));
  const Image down = up.Resample(2, 1);
  EXPECT_EQ(PixelsOf(down), (std::vector<gfx::Colour>{kA, kB}));
  EXPECT_FALSE(image.Resample(0, 3).IsValid());
}

TEST(ImageTest, CropClipsToPicture) {
  Image image = MakeImage({{kA, kB, kKey}, {kB, kKey, kA}}, {{1, 2, 3}, {4, 5, 6}});
  // The arguments are left, top, right, bottom, not a size; clipped to the 3 x 2 picture they
  // become 1, 0, 3, 1.
  const Image part = image.Crop(1, -5, 10, 1);
  EXPECT_EQ(PixelsOf(part), (std::vector<gfx::Colour>{kB, kKey}));
  EXPECT_EQ(AlphaOf(part), (std::vector<int>{2, 3}));
  EXPECT_FALSE(image.Crop(3, 0, 5, 2).IsValid());
}

TEST(ImageTest, BitmapRoundTripKeepsColoursAndLeavesAlphaOut) {
  const Image image = MakeImage({{kA, kB}}, {{0, 200}});
  const gfx::Bitmap bitmap = image.MakeBitmap();
  ASSERT_EQ(bitmap.GetSize(), (gfx::Size{2, 1}));
  EXPECT_EQ(bitmap.Pixel(0, 0), gfx::PixelFromColour(kA, 0));
  EXPECT_EQ(bitmap.Pixel(1, 0), gfx::PixelFromColour(kB, 200));
  EXPECT_EQ(MakeImage({{kA}}).MakeBitmap().Pixel(0, 0), gfx::PixelFromColour(kA));

  Image back;
  back.SetJpegQuality(33);
  ASSERT_TRUE(back.CreateFromBitmap(bitmap));
  // kA went out with alpha 0 and still comes back, so the colour does not depend on the alpha.
  EXPECT_EQ(PixelsOf(back), (std::vector<gfx::Colour>{kA, kB}));
  EXPECT_FALSE(back.AlphaIsValid());
  EXPECT_EQ(back.GetJpegQuality(), 33);
  EXPECT_FALSE(back.CreateFromBitmap(gfx::Bitmap{}));
}

// Pictures on a skin: scaled without smoothing, alpha blended over what is
// drawn, the transparent colour left out.
TEST(ImageTest, DrawScalesBlendsAndLeavesOutTransparentColour) {
  const std::uint32_t grey = gfx::PixelFromColour(MakeColour(100, 100, 100));
  struct Case {
    const char* name;
    Image image;
    std::vector<std::uint32_t> row;  // the target's top row after drawing at (1, 0) scaled to 4 x 2
  };
  Image keyed = MakeImage({{kKey, kA}});
  keyed.SetTransIndex(0);
  keyed.SetTransColour(kKey);
  // A transparent colour without an index has no effect on drawing: this case expects kKey to be
  // painted.
  Image keyInactive = MakeImage({{kKey, kA}});
  keyInactive.SetTransColour(kKey);
  const Case cases[] = {
      {"plain",
       MakeImage({{kA, kB}}),
       {grey, gfx::PixelFromColour(kA), gfx::PixelFromColour(kA), gfx::PixelFromColour(kB),
        gfx::PixelFromColour(kB)}},
      {"alpha",
       MakeImage({{MakeColour(200, 200, 200), 0}}, {{255, 0}}),
       {grey, gfx::PixelFromColour(MakeColour(200, 200, 200)),
        gfx::PixelFromColour(MakeColour(200, 200, 200)), grey, grey}},
      {"keyed", keyed, {grey, grey, grey, gfx::PixelFromColour(kA), gfx::PixelFromColour(kA)}},
      {"key without index",
       keyInactive,
       {grey, gfx::PixelFromColour(kKey), gfx::PixelFromColour(kKey), gfx::PixelFromColour(kA),
        gfx::PixelFromColour(kA)}},
  };
  for (const Case& c : cases) {
    // A fresh target per case keeps earlier drawing out. The rectangle doubles both source pixels
    // to 2 x 2, while column 0 and row 2 lie outside it and must stay grey.
    gfx::Bitmap target(5, 3, grey);
    gfx::DeviceContext dc(target);
    c.image.Draw(dc, gfx::Rect{1, 0, 5, 2});
    EXPECT_EQ(std::vector<std::uint32_t>(target.Row(0), target.Row(0) + 5), c.row) << c.name;
    EXPECT_EQ(std::vector<std::uint32_t>(target.Row(1), target.Row(1) + 5), c.row) << c.name;
    EXPECT_EQ(std::vector<std::uint32_t>(target.Row(2), target.Row(2) + 5),
              std::vector<std::uint32_t>(5, grey))
        << c.name;
  }
}

TEST(ImageTest, PixelAccessOutsideIsHarmless) {
  Image image = MakeImage({{kA}});
  image.SetPixel(-1, 0, kB);
  image.SetPixel(0, 1, kB);
  // A write outside the picture must not create an alpha channel as a side effect.
  image.SetAlpha(5, 5, 0);
  EXPECT_EQ(image.GetPixel(0, 0), kA);
  EXPECT_EQ(image.GetPixel(1, 0), 0u);
  EXPECT_FALSE(image.AlphaIsValid());
  EXPECT_FALSE(image.IsSelected(-1, -1));
}

}  // namespace
}  // namespace imaging
