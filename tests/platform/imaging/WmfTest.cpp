#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "Fixtures.h"
#include "platform/gfx/Font.h"
#include "platform/imaging/WmfCodec.h"
#include "platform/imaging/WmfPlayer.h"

namespace imaging {
namespace {

using fixtures::Bytes;
using fixtures::PutWmfRecord;
using gfx::MakeColour;

constexpr gfx::Colour kWhite = MakeColour(255, 255, 255);
constexpr gfx::Colour kBlue = MakeColour(0, 0, 255);
constexpr gfx::Colour kGreen = MakeColour(0, 255, 0);

Bytes Metafile(int width, int height, const std::function<void(Bytes&)>& records) {
  Bytes b = fixtures::WmfHeader();
  PutWmfRecord(b, 0x020C, {static_cast<unsigned>(height), static_cast<unsigned>(width)});
  records(b);
  PutWmfRecord(b, 0x0000, {});
  return b;
}

Image Picture(int width, int height, const std::function<void(Bytes&)>& records) {
  return DecodeWmf(Metafile(width, height, records)).image;
}

// The smallest rectangle holding every pixel that is not white.
gfx::Rect InkBox(const Image& image) {
  gfx::Rect box;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.GetPixel(x, y) != kWhite) box = box.Union({x, y, x + 1, y + 1});
    }
  }
  return box;
}

TEST(WmfTest, WithoutPlaceableHeaderOneUnitIsOnePixel) {
  const Image image = Picture(10, 4, [](Bytes& b) {
    PutWmfRecord(b, 0x02FA, {0, 1, 0, 0x0000, 0x00FF});  // solid blue pen, width 1
    PutWmfRecord(b, 0x012D, {0});
    PutWmfRecord(b, 0x0214, {1, 0});                  // move to (0, 1)
    PutWmfRecord(b, 0x0213, {1, 10});                 // line to (10, 1)
    PutWmfRecord(b, 0x041F, {0xFF00, 0x0000, 3, 9});  // green pixel at (9, 3)
  });
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(image.Width(), 10);
  EXPECT_EQ(image.Height(), 4);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(image.GetPixel(x, 1), kBlue) << x;
  EXPECT_EQ(image.GetPixel(9, 3), kGreen);
  EXPECT_EQ(image.GetPixel(0, 0), kWhite);
  EXPECT_EQ(image.GetPixel(0, 2), kWhite);
}

TEST(WmfTest, PatternFillsHonourTheClipRectangle) {
  const Image image = Picture(4, 2, [](Bytes& b) {
    PutWmfRecord(b, 0x02FC, {0, 0x0000, 0x00FF, 0});  // blue brush
    PutWmfRecord(b, 0x012D, {0});
    PutWmfRecord(b, 0x0416, {2, 3, 0, 1});                  // clip to (1, 0) - (3, 2)
    PutWmfRecord(b, 0x061D, {0x0021, 0x00F0, 2, 4, 0, 0});  // PATCOPY over everything
    PutWmfRecord(b, 0x061D, {0x0042, 0x0000, 1, 1, 1, 2});  // BLACKNESS at (2, 1)
  });
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(fixtures::PixelsOf(image),
            (std::vector<gfx::Colour>{kWhite, kBlue, kBlue, kWhite, kWhite, kBlue, 0, kWhite}));
}

// New objects take the lowest free slot: a deleted pen's slot is reused,
// and a palette, which we do not play, still takes a slot.
TEST(WmfTest, ObjectSlotsFollowTheLowestFreeRule) {
  const Image image = Picture(4, 2, [](Bytes& b) {
    PutWmfRecord(b, 0x02FA, {5, 0, 0, 0, 0});         // 0: null pen
    PutWmfRecord(b, 0x00F7, {0x0300, 1, 0, 0});       // 1: palette
    PutWmfRecord(b, 0x02FC, {0, 0x0000, 0x00FF, 0});  // 2: blue brush
    PutWmfRecord(b, 0x01F0, {0});                     // free slot 0
    PutWmfRecord(b, 0x02FC, {0, 0xFF00, 0x0000, 0});  // 0 again: green brush
    PutWmfRecord(b, 0x02FA, {5, 0, 0, 0, 0});         // 3: null pen
    PutWmfRecord(b, 0x012D, {3});
    PutWmfRecord(b, 0x012D, {2});
    PutWmfRecord(b, 0x041B, {3, 3, 0, 0});  // fills (0, 0) to (2, 2)
    PutWmfRecord(b, 0x012D, {0});
    PutWmfRecord(b, 0x041B, {3, 5, 0, 2});  // fills (2, 0) to (4, 2)
  });
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(fixtures::PixelsOf(image),
            (std::vector<gfx::Colour>{kBlue, kBlue, kGreen, kGreen, kBlue, kBlue, kGreen, kGreen}));
}

Bytes FontRecordTail(const char* family) {
  Bytes tail;
  for (unsigned v : {0u, 0u, 0u, 0u}) fixtures::Put8(tail, v);  // charset .. pitch and family, less one
  tail.insert(tail.end(), family, family + std::strlen(family));
  tail.resize(tail.size() + (tail.size() % 2 ? 1 : 2), 0);
  return tail;
}

Image TextPicture(unsigned align) {
  return Picture(60, 40, [align](Bytes& b) {
    // Height -14 (character height), weight 400, no italics, underline or
    // strike-out, then the rest of the logical font.
    PutWmfRecord(b, 0x02FB, {static_cast<unsigned>(-14), 0, 0, 0, 400, 0, 0}, FontRecordTail("DejaVu Sans"));
    PutWmfRecord(b, 0x012D, {0});
    PutWmfRecord(b, 0x0102, {1});  // transparent background
    PutWmfRecord(b, 0x012E, {align});
    PutWmfRecord(b, 0x0521, {2, 'H' | ('H' << 8), 20, 30});  // "HH" at (30, 20)
  });
}

// Text is drawn in its cell at the reference point, or with its baseline
// there, or ending there, as the text alignment says.
TEST(WmfTest, TextFollowsAlignment) {
  const auto font = gfx::Font::Create({"DejaVu Sans", -14});
  if (!font) GTEST_SKIP() << "no font available";
  const gfx::Rect top = InkBox(TextPicture(0));
  ASSERT_FALSE(top.IsEmpty());
  EXPECT_GE(top.left, 30);
  EXPECT_GE(top.top, 20);
  EXPECT_LT(top.bottom, 20 + font->Metrics().height);

  const gfx::Rect baseline = InkBox(TextPicture(24));
  EXPECT_EQ(baseline.top, top.top - font->Metrics().ascent);
  EXPECT_EQ(baseline.left, top.left);

  const gfx::Rect right = InkBox(TextPicture(2));
  EXPECT_LE(right.right, 30);
  EXPECT_EQ(right.top, top.top);
}

TEST(WmfTest, RefusesMalformedMetafiles) {
  Bytes noEnd = fixtures::WmfHeader();
  PutWmfRecord(noEnd, 0x020C, {4, 4});
  Bytes badRecord = fixtures::WmfHeader();
  PutWmfRecord(badRecord, 0x020C, {4, 4});
  fixtures::Put32(badRecord, 2);  // a record shorter than its own header
  fixtures::Put16(badRecord, 0x041B);
  Bytes noWindow = fixtures::WmfHeader();
  PutWmfRecord(noWindow, 0x0000, {});
  Bytes oversizedRecord = fixtures::WmfHeader();
  PutWmfRecord(oversizedRecord, 0x020C, {4, 4});
  fixtures::Put32(oversizedRecord, 0x7FFFFFFF);
  fixtures::Put16(oversizedRecord, 0x0324);
  Bytes shortPolygon = fixtures::WmfHeader();
  PutWmfRecord(shortPolygon, 0x020C, {4, 4});
  PutWmfRecord(shortPolygon, 0x0324, {500, 1, 1});  // claims 500 points, holds half of one
  PutWmfRecord(shortPolygon, 0x0000, {});
  for (const Bytes& data : {noEnd, badRecord, noWindow, oversizedRecord, shortPolygon}) {
    EXPECT_FALSE(DecodeWmf(data).Ok());
  }
}

// A placeable header of a bounding box in units per inch, a window on the
// same box, the records and the end record.
Bytes PlaceableMetafile(unsigned right, unsigned bottom, unsigned unitsPerInch,
                        const std::function<void(Bytes&)>& records) {
  Bytes b;
  fixtures::Put32(b, 0x9AC6CDD7);
  fixtures::Put16(b, 0);
  for (unsigned v : {0u, 0u, right, bottom, unitsPerInch}) fixtures::Put16(b, v);
  fixtures::Put32(b, 0);
  fixtures::Put16(b, 0);
  const Bytes header = fixtures::WmfHeader();
  b.insert(b.end(), header.begin(), header.end());
  PutWmfRecord(b, 0x020C, {bottom, right});
  records(b);
  PutWmfRecord(b, 0x0000, {});
  return b;
}

// The bounding box at 96 dots per inch is rounded to whole pixels, and the
// drawing fills the picture: 2879 x 1439 twips are 191.93 x 95.93 pixels.
TEST(WmfTest, PlaceableSizeIsRoundedToTheNearestPixel) {
  const Image image = DecodeWmf(PlaceableMetafile(2879, 1439, 1440, [](Bytes& b) {
                        PutWmfRecord(b, 0x02FC, {0, 0x0000, 0x00FF, 0});  // blue brush
                        PutWmfRecord(b, 0x012D, {0});
                        PutWmfRecord(b, 0x061D, {0x0021, 0x00F0, 1439, 2879, 0, 0});  // PATCOPY over all
                      })).image;
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(image.Width(), 192);
  EXPECT_EQ(image.Height(), 96);
  EXPECT_EQ(image.GetPixel(190, 94), kBlue);
  EXPECT_EQ(image.GetPixel(0, 0), kBlue);
}

// Freed slots are taken again lowest first, whatever order they were freed in.
TEST(WmfTest, FreedSlotsAreReusedLowestFirst) {
  const Image image = Picture(4, 2, [](Bytes& b) {
    for (int i = 0; i < 3; ++i) PutWmfRecord(b, 0x02FA, {5, 0, 0, 0, 0});  // null pens in 0, 1, 2
    PutWmfRecord(b, 0x01F0, {2});
    PutWmfRecord(b, 0x01F0, {0});
    PutWmfRecord(b, 0x02FC, {0, 0x0000, 0x00FF, 0});  // blue brush: slot 0
    PutWmfRecord(b, 0x02FC, {0, 0xFF00, 0x0000, 0});  // green brush: slot 2
    PutWmfRecord(b, 0x012D, {1});
    PutWmfRecord(b, 0x012D, {0});
    PutWmfRecord(b, 0x041B, {3, 3, 0, 0});  // fills (0, 0) to (2, 2)
    PutWmfRecord(b, 0x012D, {2});
    PutWmfRecord(b, 0x041B, {3, 5, 0, 2});  // fills (2, 0) to (4, 2)
  });
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(fixtures::PixelsOf(image), (std::vector<gfx::Colour>{kBlue, kBlue, kGreen, kGreen, kBlue, kBlue, kGreen, kGreen}));
}

// Saved states nest only so deep; the restores that pair with the saves
// beyond the limit change nothing, and the rest unwind as usual.
TEST(WmfTest, SavedStatesAreBoundedAndStillPair) {
  const int depth = WmfPlayer::kMaxSavedStates + 10;
  const Image image = Picture(2, 2, [depth](Bytes& b) {
    PutWmfRecord(b, 0x02FA, {5, 0, 0, 0, 0});         // 0: null pen
    PutWmfRecord(b, 0x02FC, {0, 0x0000, 0x00FF, 0});  // 1: blue brush
    PutWmfRecord(b, 0x02FC, {0, 0xFF00, 0x0000, 0});  // 2: green brush
    PutWmfRecord(b, 0x012D, {0});
    PutWmfRecord(b, 0x012D, {1});
    for (int i = 0; i < depth; ++i) PutWmfRecord(b, 0x001E, {});
    PutWmfRecord(b, 0x012D, {2});
    PutWmfRecord(b, 0x041B, {3, 3, 0, 1});  // green column 1
    for (int i = 0; i < depth; ++i) PutWmfRecord(b, 0x0127, {static_cast<unsigned>(-1)});
    PutWmfRecord(b, 0x041B, {3, 2, 0, 0});  // blue again, column 0
  });
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(fixtures::PixelsOf(image), (std::vector<gfx::Colour>{kBlue, kGreen, kBlue, kGreen}));
}

// A huge window is held to the size limit, proportions kept.
TEST(WmfTest, LargeWindowIsScaledDown) {
  const Image image = Picture(30000, 15000, [](Bytes&) {});
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(image.Width(), kMaxWmfSide);
  EXPECT_EQ(image.Height(), kMaxWmfSide / 2);
}

}  // namespace
}  // namespace imaging
