/*
 * Covers the skin objects that show pictures: album art thumbnails, plain images and icons. Each
 * test writes small pictures to the fixture's folder, builds an object from ini text, draws it on
 * a bitmap and looks for red pixels, whose bounding rectangle gives position and scaling in one
 * value. Thumbnails take their picture from the simulated host's track list, fetch it on the first
 * draw and keep it until told to let go. The order of changing a track, drawing and freeing
 * therefore matters.
 */
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "platform/imaging/Codec.h"
#include "host/HostAccess.h"
#include "skins/CSkinObjectIcon.h"
#include "skins/CSkinObjectImage.h"
#include "skins/CSkinObjectThumbnail.h"

namespace {

using tb::CSkinObjectThumbnail;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRedPixel = 0xFFFF0000;

class PictureObjectsTest : public skinstest::SkinFixture {
 protected:
  std::shared_ptr<CSkinObjectThumbnail> Thumbnail(std::string_view keys) {
    return CSkinObjectThumbnail::FromIni(Ini("[Thumbnail 1]\n" + std::string(keys)), "Thumbnail 1",
                                         dir_.Path().string() + "/");
  }
  // The rectangle of red pixels in a picture; empty when there are none.
  static gfx::Rect RedArea(const gfx::Bitmap& out) {
    // Grows from an empty rectangle by one-pixel squares, so the result is a bounding box: gaps
    // between red pixels do not show in it.
    gfx::Rect area;
    for (int y = 0; y < out.Height(); ++y) {
      for (int x = 0; x < out.Width(); ++x) {
        if (out.Pixel(x, y) == kRedPixel) area = area.Union({x, y, x + 1, y + 1});
      }
    }
    return area;
  }
};

TEST(ThumbnailSize, TypesGiveBoxSizesAndHostSizeCodes) {
  // Types 1 to 5 have sizes of their own and everything else, below or above, falls back to 64.
  // The host code follows the size: 3 up to 64, 4 for 128 and 5 for 256.
  const struct {
    int type;
    int size;
    int code;
  } cases[] = {{0, 64, 3}, {1, 64, 3}, {2, 128, 4}, {3, 256, 5}, {4, 16, 3}, {5, 32, 3}, {6, 64, 3}, {-1, 64, 3}};
  for (const auto& c : cases) {
    const CSkinObjectThumbnail::SizeChoice choice = CSkinObjectThumbnail::SizeForType(c.type);
    EXPECT_EQ(choice.size, c.size) << c.type;
    EXPECT_EQ(choice.hostSizeCode, c.code) << c.type;
  }
}

TEST_F(PictureObjectsTest, ThumbnailAsksTheHostWithItsSizeCode) {
  // The art is registered under size code 4 alone, the code that Type=2 asks for. It is 8 x 8, so
  // filling 128 x 128 also shows that small art is scaled up.
  Music().tracks[1].images = {{4, WritePng("art128.png", 8, 8, 0x000000FF)}};
  const auto thumbnail = Thumbnail("Type=2\nBorder=False\n");
  EXPECT_EQ(thumbnail->Box(), (gfx::Rect{0, 0, 128, 128}));
  const gfx::Bitmap out = DrawOnto(*thumbnail, 130, 130);
  EXPECT_EQ(RedArea(out), (gfx::Rect{0, 0, 128, 128}));
}

TEST_F(PictureObjectsTest, AspectFitsIntoTheSquare) {
  // The longer side becomes 64 and the rest is split evenly: 200 x 100 shrinks to 64 x 32, leaving
  // 32 rows, 16 of them above. For 64 x 63 the one spare row halves to 0, so the picture starts at
  // the top and the blank row is at the bottom.
  const struct {
    int width;
    int height;
    gfx::Rect drawn;
  } cases[] = {
      {200, 100, {0, 16, 64, 48}},
      {100, 200, {16, 0, 48, 64}},
      {50, 50, {0, 0, 64, 64}},
      {64, 63, {0, 0, 64, 63}},
  };
  for (const auto& c : cases) {
    Music().tracks[1].image = WritePng("art.png", c.width, c.height, 0x000000FF);
    // A new thumbnail for each picture, because one that has drawn keeps its art.
    const auto thumbnail = Thumbnail("Border=False\n");
    EXPECT_EQ(RedArea(DrawOnto(*thumbnail, 64, 64)), c.drawn) << c.width << "x" << c.height;
  }
}

TEST_F(PictureObjectsTest, NoKeysGivesCurrentArtAtTheOriginWithAnInvisibleFrame) {
  Music().tracks[1].image = WritePng("art.png", 4, 4, 0x000000FF);
  const auto thumbnail = Thumbnail("");
  EXPECT_EQ(thumbnail->GetTrack(), tb::TrackSelector::kCurrent);
  const gfx::Bitmap out = DrawOnto(*thumbnail, 70, 70);
  EXPECT_EQ(RedArea(out), (gfx::Rect{0, 0, 64, 64}));
  // A frame's outermost pixel would be here, two beyond the last art pixel at 63.
  EXPECT_EQ(out.Pixel(65, 65), kWhite);
}

TEST_F(PictureObjectsTest, SunkenFrameTwoPixelsOutsideTheBox) {
  Music().tracks[1].image = WritePng("art.png", 4, 4, 0x000000FF);
  // Type 4 is 16 wide, so the art covers 4 to 19 and the frame adds pixels 2, 3, 20 and 21 on each
  // axis.
  const auto thumbnail = Thumbnail("Left=4\nTop=4\nType=4\nBorderStyle=10\n");
  // A green canvas, so that a white or grey frame line cannot be taken for background.
  constexpr std::uint32_t kGreen = 0xFF00FF00;
  const gfx::Bitmap out = DrawOnto(*thumbnail, 30, 30, kGreen);
  EXPECT_EQ(RedArea(out), (gfx::Rect{4, 4, 20, 20}));
  EXPECT_NE(out.Pixel(2, 2), kGreen);
  EXPECT_NE(out.Pixel(21, 21), kGreen);
  // The two corners of a sunken edge are shaded differently; equal colours would mean a flat
  // frame.
  EXPECT_NE(out.Pixel(2, 2), out.Pixel(21, 21));
  EXPECT_EQ(out.Pixel(1, 1), kGreen);
  EXPECT_EQ(out.Pixel(22, 22), kGreen);
}

TEST_F(PictureObjectsTest, TypeZeroDrawsNothingButItsBoxStays) {
  Music().tracks[1].image = WritePng("art.png", 4, 4, 0x000000FF);
  const auto thumbnail = Thumbnail("Type=0\nToolTip=art\n");
  EXPECT_EQ(DrawOnto(*thumbnail, 70, 70), gfx::Bitmap(70, 70, kWhite));
  // The box keeps the 64 x 64 fallback size, so the mouse still finds the object and its tooltip.
  EXPECT_TRUE(thumbnail->HitTest({63, 63}));
  std::string tip;
  thumbnail->GetToolTip(tip);
  EXPECT_EQ(tip, "art");
}

TEST_F(PictureObjectsTest, MissingArtShowsTheMissingImageOnlyWhenSet) {
  WritePng("none.png", 4, 4, 0x000000FF);
  const auto withMissing = Thumbnail("Border=False\nMissingImage=.\\none.png\n");
  EXPECT_EQ(RedArea(DrawOnto(*withMissing, 64, 64)), (gfx::Rect{0, 0, 64, 64}));
  EXPECT_TRUE(withMissing->Picture().FallbackUsed());
  const auto without = Thumbnail("Border=False\n");
  EXPECT_EQ(DrawOnto(*without, 64, 64), gfx::Bitmap(64, 64, kWhite));
}

TEST_F(PictureObjectsTest, NextTrackArtAppearsOnceThereIsANextTrack) {
  Music().tracks[2].image = WritePng("next.png", 4, 4, 0x000000FF);
  Music().playlistPosition = 2;
  // The missing image is red as well, so the white canvas below shows that a track which does not
  // exist gets no fallback either. The same object must then find the art once the position moves
  // back, so the first failure is not remembered.
  const auto thumbnail = Thumbnail("Track=next\nBorder=False\nMissingImage=.\\next.png\n");
  EXPECT_EQ(DrawOnto(*thumbnail, 64, 64), gfx::Bitmap(64, 64, kWhite));
  Music().playlistPosition = 1;
  EXPECT_EQ(RedArea(DrawOnto(*thumbnail, 64, 64)), (gfx::Rect{0, 0, 64, 64}));
}

TEST_F(PictureObjectsTest, ArtIsKeptUntilFreeImages) {
  Music().tracks[1].image = WritePng("art.png", 4, 4, 0x000000FF);
  const auto thumbnail = Thumbnail("Border=False\n");
  DrawOnto(*thumbnail, 64, 64);
  // The host now offers blue art, but the earlier draw has already loaded the red one. Only after
  // FreeImages does a draw ask again, and then no red is left.
  Music().tracks[1].image = WritePng("blue.png", 4, 4, 0x00FF0000);
  EXPECT_EQ(RedArea(DrawOnto(*thumbnail, 64, 64)), (gfx::Rect{0, 0, 64, 64}));
  thumbnail->FreeImages();
  EXPECT_EQ(RedArea(DrawOnto(*thumbnail, 64, 64)), gfx::Rect{});
}

TEST_F(PictureObjectsTest, LoadForTracksAndSaveAsJpeg) {
  Music().tracks[0].image = WritePng("prev.png", 6, 3, 0x000000FF);
  const auto thumbnail = Thumbnail("Track=Previous\n");
  const std::string jpeg = dir_.Path().string() + "/cover.jpg";
  // Nothing is loaded until a draw or LoadForTracks, and there is nothing to save before that.
  EXPECT_FALSE(thumbnail->SaveAsJpeg(jpeg));
  thumbnail->LoadForTracks(tb::CurrentTracks());
  // The loaded picture keeps its own 6 x 3 size; scaling to the 64 square belongs to drawing.
  EXPECT_EQ(thumbnail->Picture().Width(), 6);
  EXPECT_TRUE(thumbnail->SaveAsJpeg(jpeg));
  EXPECT_TRUE(std::filesystem::exists(jpeg));
}

TEST_F(PictureObjectsTest, UndecodableImageGivesAnEmptyBox) {
  Write("broken.png", "not a picture at all");
  const auto image = tb::CSkinObjectImage::FromIni(Ini("[Image 1]\nImage=.\\broken.png\nLeft=5\nTop=5\n"), "Image 1",
                                                   dir_.Path().string() + "/");
  // A file that does not decode still gives an object, only an empty one. A section without an
  // Image key, at the end of this test, gives none.
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->IsLoaded());
  EXPECT_TRUE(image->Box().IsEmpty());
  EXPECT_FALSE(image->HitTest({5, 5}));
  EXPECT_EQ(DrawOnto(*image, 20, 20), gfx::Bitmap(20, 20, kWhite));
  EXPECT_EQ(tb::CSkinObjectImage::FromIni(Ini("[Image 1]\nLeft=5\n"), "Image 1", ""), nullptr);
}

TEST_F(PictureObjectsTest, ImageDrawsAtItsOwnSizeBlendingItsAlpha) {
  WritePng("half.png", 3, 2, 0x00000000, 128);
  const auto image = tb::CSkinObjectImage::FromIni(Ini("[Image 1]\nImage=.\\half.png\nLeft=2\nTop=1\n"), "Image 1",
                                                   dir_.Path().string() + "/");
  EXPECT_EQ(image->Box(), (gfx::Rect{2, 1, 5, 3}));
  const gfx::Bitmap out = DrawOnto(*image, 8, 8);
  // Black at alpha 128 over white leaves 255 * 127 / 255 = 127, and the tolerance allows for
  // rounding.
  EXPECT_NEAR(gfx::PixelRed(out.Pixel(2, 1)), 127, 2);
  EXPECT_EQ(out.Pixel(5, 1), kWhite);
}

TEST_F(PictureObjectsTest, IconSizesAndPictureFallback) {
  WritePng("icon.png", 2, 2, 0x000000FF);
  const auto icon = tb::CSkinObjectIcon::FromIni(Ini("[Icon 1]\nImage=.\\icon.png\nWidth=0\nHeight=32\n"), "Icon 1",
                                                 dir_.Path().string() + "/");
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->HasIcon());
  EXPECT_TRUE(icon->HasPicture());
  // The zero width becomes 16 and the given height stays, so the 2 x 2 picture is stretched
  // unevenly.
  EXPECT_EQ(icon->Box(), (gfx::Rect{0, 0, 16, 32}));
  EXPECT_EQ(RedArea(DrawOnto(*icon, 40, 40)), (gfx::Rect{0, 0, 16, 32}));
  const auto unreadable = tb::CSkinObjectIcon::FromIni(Ini("[Icon 1]\nImage=/nowhere.ico\n"), "Icon 1", "");
  // Unlike an image, an icon that cannot be read keeps its default 16 x 16 box and still catches
  // the mouse.
  EXPECT_TRUE(unreadable->HitTest({15, 15}));
  EXPECT_EQ(DrawOnto(*unreadable, 20, 20), gfx::Bitmap(20, 20, kWhite));
}

// An icon file of two PNG entries: 16 x 16 red and 32 x 32 blue.
std::string WriteTwoSizeIcon(const testsupport::TempDir& dir) {
  // Encoded before anything else is written, because the directory has to state each picture's
  // length and offset.
  std::vector<std::vector<std::uint8_t>> entries;
  for (const auto& [size, colour] : {std::pair{16, 0x000000FFu}, std::pair{32, 0x00FF0000u}}) {
    imaging::Image image;
    image.Create(size, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) image.SetPixel(x, y, colour);
    }
    entries.push_back(imaging::Encode(image, imaging::ImageFormat::kPng));
  }
  std::vector<std::uint8_t> file{0, 0, 1, 0, 2, 0};
  // Writes four bytes with the lowest first, as the icon format requires.
  auto put32 = [&file](std::size_t v) {
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  // Picture data starts after the 6 header bytes and 16 bytes per directory entry: 6 + 16 * 2 =
  // 38. Each entry then moves the offset on by its own length, so the pictures must follow in the
  // same order.
  std::size_t offset = 6 + 16 * entries.size();
  const int sizes[] = {16, 32};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    file.insert(file.end(), {static_cast<std::uint8_t>(sizes[i]), static_cast<std::uint8_t>(sizes[i]), 0, 0, 1, 0, 32, 0});
    put32(entries[i].size());
    put32(offset);
    offset += entries[i].size();
  }
  for (const auto& entry : entries) file.insert(file.end(), entry.begin(), entry.end());
  return dir.Write("two.ico", std::string(file.begin(), file.end())).string();
}

TEST_F(PictureObjectsTest, IconFilesGiveTheEntryClosestToTheSize) {
  WriteTwoSizeIcon(dir_);
  // 18 is 2 away from the 16 entry and 14 from the 32 one, so it takes red; 40 takes the 32 entry,
  // and 0 means 16. The chosen entry is then scaled to the requested size, which the last pixel
  // inside and the first outside confirm.
  const struct {
    int size;
    std::uint32_t pixel;
  } cases[] = {{32, 0xFF0000FF}, {18, 0xFFFF0000}, {0, 0xFFFF0000}, {40, 0xFF0000FF}};
  for (const auto& c : cases) {
    const std::string keys = "[Icon 1]\nImage=.\\two.ico\nWidth=" + std::to_string(c.size) +
                             "\nHeight=" + std::to_string(c.size) + "\n";
    const auto icon = tb::CSkinObjectIcon::FromIni(Ini(keys), "Icon 1", dir_.Path().string() + "/");
    EXPECT_TRUE(icon->HasIcon()) << c.size;
    const gfx::Bitmap out = DrawOnto(*icon, 48, 48);
    const int drawn = c.size == 0 ? 16 : c.size;
    EXPECT_EQ(out.Pixel(drawn - 1, drawn - 1), c.pixel) << c.size;
    EXPECT_EQ(out.Pixel(drawn, drawn), kWhite) << c.size;
  }
}

}  // namespace
