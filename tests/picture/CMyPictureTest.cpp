/*
 * Checks the picture class with files made on the spot: loading with a fallback, saving, keeping
 * its bitmap and image forms in step, and fitting into a box. The fixture resets the settings and
 * the desktop before a test, since the JPEG quality comes from shared settings and a fatal error
 * leaves a message box on the simulated desktop. Source files are written through the imaging
 * layer, so Load is not tested against the class's own Save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "picture/CMyPicture.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/MessageBox.h"
#include "platform/imaging/Codec.h"
#include "report/Report.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

namespace {

class CMyPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tb::ResetSettings();
    desktop::Reset();
  }
  void TearDown() override { tb::ResetSettings(); }

  // Writes a w x h picture in a format under name and returns its path.
  std::string Picture(const std::string& name, int w, int h, imaging::ImageFormat format) {
    imaging::Image image;
    image.Create(w, h);
    image.SetPixel(0, 0, 0x0000FF);
    const auto path = (dir_.Path() / name).string();
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(imaging::Save(image, path, format));
    return path;
  }

  testsupport::TempDir dir_;
};

TEST_F(CMyPictureTest, LoadsByExtensionOrContentAndFallsBack) {
  tb::CMyPicture p;
  EXPECT_TRUE(p.Load(Picture("upper.PNG", 4, 2, imaging::ImageFormat::kPng)));
  EXPECT_EQ(p.Width(), 4);
  EXPECT_EQ(p.Height(), 2);
  EXPECT_TRUE(p.Landscape());
  EXPECT_FALSE(p.FallbackUsed());

  // PNG content under a .jpg name still loads, by what the file holds.
  EXPECT_TRUE(p.Load(Picture("png-named.jpg", 2, 3, imaging::ImageFormat::kPng)));
  EXPECT_FALSE(p.Landscape());
  EXPECT_EQ(p.LoadFailure(), "");

  const std::string fallback = Picture("fallback.jpg", 5, 5, imaging::ImageFormat::kJpeg);
  EXPECT_TRUE(p.Load((dir_.Path() / "missing.png").string(), fallback));
  EXPECT_TRUE(p.FallbackUsed());
  EXPECT_EQ(p.Width(), 5);
  // The fallback was loaded, yet the failure still tells why the first file was not.
  EXPECT_EQ(p.LoadFailure(), "cannot read: No such file or directory");

  EXPECT_FALSE(p.Load((dir_.Path() / "missing.png").string(), (dir_.Path() / "none.jpg").string()));
  EXPECT_FALSE(p.FallbackUsed());
  // When both files fail, the picture of the load before is gone too: the width is 0, not 5.
  EXPECT_EQ(p.Width(), 0);

  const std::string whole = Picture("whole.png", 4, 4, imaging::ImageFormat::kPng);
  // A PNG ends with the checksum of its IEND chunk, so one missing byte is enough to make the file
  // incomplete.
  std::filesystem::resize_file(whole, std::filesystem::file_size(whole) - 1);
  EXPECT_FALSE(p.Load(whole));
  EXPECT_EQ(p.LoadFailure(), "PNG truncated");
}

TEST_F(CMyPictureTest, ContentChangesTakeTheJpegQualitySetting) {
  tb::CMyPicture p;
  ASSERT_TRUE(p.CreateBlank(8, 8));
  // The quality is taken from the settings when the content is made, and then stays with the
  // image.
  EXPECT_EQ(p.Image().GetJpegQuality(), 100);
  tb::TheSettings().JpegQualityOnSave = 60;
  EXPECT_EQ(p.Image().GetJpegQuality(), 100) << "only content changes take the new value";
  // The source is the picture's own image, so the copy must also work onto itself; it counts as a
  // content change and picks up the 60.
  ASSERT_TRUE(p.CopyFrom(p.Image()));
  EXPECT_EQ(p.Image().GetJpegQuality(), 60);
  const tb::CMyPicture copy = p;
  EXPECT_EQ(copy.Image().GetJpegQuality(), 60);
  EXPECT_EQ(copy.Width(), 8);
}

TEST_F(CMyPictureTest, SavesJpegAndPngFiles) {
  tb::CMyPicture p;
  EXPECT_FALSE(p.Save((dir_.Path() / "empty.jpg").string(), tb::CMyPicture::kFormatJpeg));
  ASSERT_TRUE(p.CreateBlank(3, 2));
  const auto jpeg = (dir_.Path() / "out.jpg").string();
  // The name says nothing of the format, so this shows that the argument decides and not the
  // extension.
  const auto png = (dir_.Path() / "out.bin").string();
  ASSERT_TRUE(p.Save(jpeg, tb::CMyPicture::kFormatJpeg));
  ASSERT_TRUE(p.Save(png, tb::CMyPicture::kFormatPng));
  EXPECT_EQ(imaging::Load(jpeg, imaging::ImageFormat::kJpeg).Width(), 3);
  EXPECT_EQ(imaging::Load(png, imaging::ImageFormat::kPng).Height(), 2);
  // A missing folder is not created; the save just returns false.
  EXPECT_FALSE(p.Save((dir_.Path() / "no" / "dir.jpg").string(), tb::CMyPicture::kFormatJpeg));
}

TEST_F(CMyPictureTest, CreateFromAnEmptyBitmapIsFatal) {
  tb::CMyPicture p;
  // The message box comes first and then the exception. The same object can still take a bitmap
  // afterwards, as the end of the test shows.
  EXPECT_THROW(p.CreateFromBitmap(gfx::Bitmap()), tb::FatalAbort);
  const auto& boxes = desktop::Desktop::Instance().Simulated()->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Could not create the internal image from a HBITMAP!");
  EXPECT_EQ(boxes[0].title, "Tune Beacon");
  EXPECT_EQ(boxes[0].type, desktop::MB_OK | desktop::MB_ICONSTOP);

  gfx::Bitmap bitmap(2, 1, gfx::MakePixel(255, 10, 20, 30));
  ASSERT_TRUE(p.CreateFromBitmap(bitmap));
  EXPECT_EQ(p.Image().GetPixel(1, 0), gfx::MakeColour(10, 20, 30));
}

// A rendering is kept as the bitmap it was drawn in: the 32-bit form is the
// bitmap with the alpha of the grey image (or opaque), the 24-bit form made
// from it carries the same colours and alpha, and a change through Image()
// shows in the bitmap made afterwards.
TEST_F(CMyPictureTest, ARenderedBitmapKeepsBothFormsInStep) {
  // The alphas drawn here, 0 and 7, must not come through: they give way to 255 or to the grey
  // image's values. Its second pixel is left unset and reads as black, hence the alpha 0 expected
  // there.
  gfx::Bitmap drawn(2, 1, gfx::MakePixel(0, 10, 20, 30));
  drawn.Pixel(1, 0) = gfx::MakePixel(7, 40, 50, 60);
  imaging::Image grey;
  ASSERT_TRUE(grey.Create(2, 1));
  grey.SetPixel(0, 0, gfx::MakeColour(128, 128, 128));

  const struct {
    const imaging::Image* alpha;
    std::uint32_t first;
    std::uint32_t second;
  } cases[] = {
      {nullptr, gfx::MakePixel(255, 10, 20, 30), gfx::MakePixel(255, 40, 50, 60)},
      {&grey, gfx::MakePixel(128, 10, 20, 30), gfx::MakePixel(0, 40, 50, 60)},
  };
  for (const auto& c : cases) {
    tb::CMyPicture p;
    ASSERT_TRUE(c.alpha ? p.CreateFromBitmap(drawn, *c.alpha) : p.CreateFromBitmap(drawn));
    EXPECT_EQ(p.Width(), 2);
    EXPECT_EQ(p.Bitmap().Pixel(0, 0), c.first);
    EXPECT_EQ(p.Bitmap().Pixel(1, 0), c.second);

    const tb::CMyPicture copy = p;
    // Compares addresses, not pixels: a copy costs no second bitmap until one side changes.
    EXPECT_EQ(&copy.Bitmap(), &p.Bitmap()) << "copies share the bitmap";
    const imaging::Image& image = copy.Image();
    EXPECT_EQ(image.GetPixel(1, 0), gfx::MakeColour(40, 50, 60));
    EXPECT_EQ(image.AlphaIsValid(), c.alpha != nullptr);
    EXPECT_EQ(image.GetJpegQuality(), 100);
    EXPECT_EQ(image.MakeBitmap(), p.Bitmap());

    // The change goes through the non-const Image(), after which the bitmap has to be made again
    // and p parts from its copy. The alpha is masked out below, as just the colours are compared.
    p.Image().SetPixel(0, 0, gfx::MakeColour(1, 2, 3));
    EXPECT_EQ(p.Bitmap().Pixel(0, 0) & 0x00FFFFFFu, gfx::MakePixel(0, 1, 2, 3));
    EXPECT_EQ(copy.Bitmap().Pixel(0, 0), c.first) << "the copy keeps its own content";
  }
  tb::CMyPicture empty;
  EXPECT_TRUE(empty.Bitmap().IsEmpty());
  EXPECT_FALSE(empty.IsValid());
}

TEST_F(CMyPictureTest, AspectFitKeepsProportions) {
  struct Case {
    int w, h;
    gfx::Rect expected;
  };
  // The box is 64 x 64. A 200 x 100 picture becomes 64 x 32 with 16 free above, so it runs from 20
  // + 16 = 36 to 68. For 3 x 1 the height 64 / 3 is cut to 21, and half of the 43 left over, again
  // 21, puts the top at 41. The 50 x 50 one is enlarged.
  const gfx::Rect box{10, 20, 74, 84};
  const Case cases[] = {
      {200, 100, {10, 36, 74, 68}},
      {100, 200, {26, 20, 58, 84}},
      {50, 50, {10, 20, 74, 84}},
      {3, 1, {10, 41, 74, 62}},
  };
  for (const auto& c : cases) {
    tb::CMyPicture p;
    ASSERT_TRUE(p.CreateBlank(c.w, c.h));
    EXPECT_EQ(p.AspectFit(box), c.expected) << c.w << "x" << c.h;
  }
  EXPECT_TRUE(tb::CMyPicture().AspectFit(box).IsEmpty());
}

}  // namespace
