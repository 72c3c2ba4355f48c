/*
 * Draws the star rating and the position and volume sliders onto small bitmaps and checks single
 * pixels, the values under the pointer and what is written back to the host. Draw builds its
 * context from the current host state, so a test sets the rating, position or volume first.
 * Drawing also handles the mouse: the context carries the pointer, the button is held down on the
 * desktop during the call, and a press changes the host only if a popup window is passed along.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SkinFixture.h"
#include "host/HostAccess.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Window.h"
#include "skins/CSkinObjectRating.h"
#include "skins/CSkinObjectSlider.h"

namespace {

using skinstest::SkinFixture;

// Pixels read as 0xAARRGGBB, while WritePng takes its colour with red in the lowest byte: there
// 0x0000FF makes the red star and 0xFF0000 the blue bar.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
// The red star darkened by 100 and brightened by 100.
constexpr std::uint32_t kDarkRed = 0xFF9B0000;
// Each channel moves by 100 and stays within 0 to 255. Darkening turns 255 into 155, or 0x9B, and
// leaves the zeros; brightening leaves red at 255 and lifts green and blue to 100, or 0x64.
constexpr std::uint32_t kLightRed = 0xFFFF6464;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlack = 0xFF000000;

class GaugesTest : public SkinFixture {
 protected:
  // Draws the object onto a white canvas with the pointer at cursor and the
  // left button down or not; forPopup draws as the popup's own rendering
  // (which may write to the host).
  gfx::Bitmap Draw(tb::CSkinObjectBase& object, int width, int height, gfx::Point cursor = {-1, -1},
                   bool leftDown = false, bool forPopup = false) {
    // The button has to be down before object.Draw runs and is released afterwards, so that the
    // next drawing starts without a press. The default pointer (-1, -1) lies outside the bitmap.
    if (leftDown) desktop_.PressButton(desktop::MouseButton::Left);
    gfx::Bitmap bitmap(width, height, kWhite);
    gfx::DeviceContext dc(bitmap);
    dc.SetBackgroundMode(gfx::BackgroundMode::kTransparent);
    tb::CMyPicture picture;
    const tb::CMJTracks tracks = tb::CurrentTracks();
    // This handle is the only difference between the popup's own rendering and a preview.
    const desktop::HWND window = forPopup ? PopupWindow() : desktop::kNoWindow;
    tb::SkinDrawContext context{window, dc, tracks, false, tb::Playback(), tb::Mixer(), picture, cursor};
    object.Draw(context);
    if (leftDown) desktop_.ReleaseButton(desktop::MouseButton::Left);
    return bitmap;
  }
  desktop::HWND PopupWindow() {
    // Made on first use and then kept, so all popup drawings of a test pass the same handle.
    if (popup_ == desktop::kNoWindow) popup_ = desktop::CreateWindowEx({});
    return popup_;
  }
  // Entry 1 is the track that the drawn gauges read.
  void SetRating(int rating) { Music().tracks[1].rating = rating; }

  std::unique_ptr<tb::CSkinObjectRating> Stars(tb::CSkinObjectRating::Options options = {}) {
    // A path given by the caller is kept, even one that leads to no file.
    if (options.imagePath.empty()) options.imagePath = WritePng("star.png", 16, 16, 0x0000FF);
    return std::make_unique<tb::CSkinObjectRating>(std::move(options));
  }

  // A 200 x 10 blue bar, a green filled bar of the same size and a 10 x 10
  // black marker, at (20, 0).
  std::unique_ptr<tb::CSkinObjectTrackPosition> Position(std::string full = "") {
    if (full.empty()) full = WritePng("full.png", 200, 10, 0x00FF00);
    return std::make_unique<tb::CSkinObjectTrackPosition>(WritePng("bar.png", 200, 10, 0xFF0000), full,
                                                          WritePng("marker.png", 10, 10, 0x000000), 0, 20, "H");
  }
  // Both arguments are in seconds. The host keeps the position in milliseconds, widened before the
  // multiplication so that it cannot overflow an int, and the duration in seconds.
  void Playing(int position, int duration) {
    Music().positionMs = std::int64_t{position} * 1000;
    Music().tracks[1].duration = duration;
  }

  desktop::HWND popup_ = desktop::kNoWindow;
};

TEST_F(GaugesTest, FiveStarsInARowWithTheUnfilledOnesDarkened) {
  SetRating(3);
  auto stars = Stars();
  const gfx::Bitmap b = Draw(*stars, 100, 20);
  EXPECT_EQ(stars->Box(), (gfx::Rect{0, 0, 80, 16}));
  // With stars 16 pixels wide, a rating of 3 fills columns 0 to 47, the darkened stars take 48 to
  // 79, and column 80 is canvas again.
  const struct {
    int x;
    std::uint32_t pixel;
  } cases[] = {{0, kRed}, {40, kRed}, {47, kRed}, {48, kDarkRed}, {79, kDarkRed}, {80, kWhite}};
  for (const auto& c : cases) EXPECT_EQ(b.Pixel(c.x, 8), c.pixel) << c.x;
  EXPECT_EQ(b.Pixel(8, 16), kWhite);
  EXPECT_FALSE(stars->StarHilighted());
}

TEST_F(GaugesTest, ThePointerPicksTheStarsAndHighlightsTheLast) {
  SetRating(3);
  auto stars = Stars({.left = 4});
  Draw(*stars, 100, 20);
  // The stars start at 4. Offset 5 is within the first 45 % of a star (7.2 of 16 pixels) and gives
  // 0, offset 10 gives 1. Offset 70 is only 6 pixels into the fifth star and still gives 5, so
  // that threshold does not hold there. The stars drawn follow the pointer and not the rating of
  // 3.
  const struct {
    int x;
    int value;
    bool hilighted;
    std::uint32_t first;
    std::uint32_t fifth;
  } cases[] = {
      {4 + 5, 0, false, kDarkRed, kDarkRed},
      {4 + 10, 1, true, kLightRed, kDarkRed},
      {4 + 70, 5, true, kRed, kLightRed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stars->ValueAt({c.x, 8}), c.value) << c.x;
    const gfx::Bitmap b = Draw(*stars, 100, 20, {c.x, 8});
    EXPECT_EQ(stars->StarHilighted(), c.hilighted) << c.x;
    EXPECT_EQ(b.Pixel(4 + 8, 8), c.first) << c.x;
    EXPECT_EQ(b.Pixel(4 + 72, 8), c.fifth) << c.x;
  }
  // Beyond the 80 pixels of stars the answer is -1, which is distinct from 0, the choice of no
  // stars.
  EXPECT_EQ(stars->ValueAt({4 + 81, 8}), -1);
}

TEST_F(GaugesTest, AVerticalRatingFillsFromTheBottom) {
  SetRating(2);
  auto stars = Stars({.direction = "Vertical"});
  const gfx::Bitmap b = Draw(*stars, 20, 100);
  EXPECT_EQ(stars->Box(), (gfx::Rect{0, 0, 16, 80}));
  for (const int y : {8, 24, 40}) EXPECT_EQ(b.Pixel(8, y), kDarkRed) << y;
  for (const int y : {56, 72}) EXPECT_EQ(b.Pixel(8, y), kRed) << y;
  // Heights count from the bottom edge at 80. Row 70 is about 10 pixels up, past the 7.2 of the
  // threshold, and gives 1. Row 0 is 80 up, and 80 / 16 = 5 whole stars would make a sixth if the
  // value were not held at 5.
  EXPECT_EQ(stars->ValueAt({8, 79}), 0) << "the first 45 % of the lowest star";
  EXPECT_EQ(stars->ValueAt({8, 70}), 1);
  EXPECT_EQ(stars->ValueAt({8, 0}), 5) << "the top row counts as the fifth star, not a sixth";
}

TEST_F(GaugesTest, ANonGraphicalRatingDrawsOnlyItsStarsAndAtMostFive) {
  // lastRed is 16 times the stars shown, minus 1: 2 stars end at 31, and 9 is cut to 5 and ends at
  // 79. For 0 and -3 it is -1, so no column may be red. The box keeps room for five stars in each
  // case.
  const struct {
    int rating;
    gfx::Rect box;
    int lastRed;
  } cases[] = {{0, {0, 0, 80, 16}, -1}, {2, {0, 0, 80, 16}, 31}, {9, {0, 0, 80, 16}, 79}, {-3, {0, 0, 80, 16}, -1}};
  for (const auto& c : cases) {
    SetRating(c.rating);
    auto stars = Stars({.graphical = false});
    // The pointer is over the first star on purpose: it must neither change nor highlight anything
    // here.
    const gfx::Bitmap b = Draw(*stars, 100, 20, {8, 8});
    EXPECT_EQ(stars->Box(), c.box) << c.rating;
    for (int x = 0; x < 100; ++x) EXPECT_EQ(b.Pixel(x, 8), x <= c.lastRed ? kRed : kWhite) << c.rating << " " << x;
    EXPECT_FALSE(stars->StarHilighted());
  }
}

TEST_F(GaugesTest, AStarPitchBelowOneDrawsNothingAndTakesNoClick) {
  SetRating(4);
  // The pitch is the star's width plus the gap, here 16 - 16 = 0.
  auto stars = Stars({.xGap = -16});
  const gfx::Bitmap b = Draw(*stars, 100, 20, {0, 0});
  for (int x = 0; x < 100; ++x) EXPECT_EQ(b.Pixel(x, 8), kWhite) << x;
  EXPECT_EQ(stars->ValueAt({0, 0}), -1);
  EXPECT_FALSE(stars->HitTest({0, 0}));
}

TEST_F(GaugesTest, WithoutItsPictureTheRatingShowsTheBuiltInStar) {
  SetRating(1);
  // The path is given but leads to no file. A skin section that names no image is a different
  // case, in which FromIni makes no object.
  auto stars = Stars({.imagePath = (dir_.Path() / "missing.png").string()});
  const gfx::Bitmap b = Draw(*stars, 100, 20);
  const imaging::Image builtIn = tb::CSkinObjectRating::BuiltInStar();
  EXPECT_EQ(builtIn.Width(), 16);
  EXPECT_EQ(builtIn.GetAlpha(0, 0), 0) << "a transparent surround";
  EXPECT_EQ(builtIn.GetAlpha(8, 8), 255);
  EXPECT_EQ(b.Pixel(0, 0), kWhite);
  EXPECT_NE(b.Pixel(8, 8), kWhite);
}

TEST_F(GaugesTest, TheMarkerAndTheFilledBarFollowThePosition) {
  // The bar is 200 pixels wide and starts at 20. 60 of 240 seconds is 50 pixels; 235 is 195.8, cut
  // to 195. The marker is 10 wide and stops at 200 - 10 = 190 to stay on the bar, while the filled
  // part still runs to 195.
  const struct {
    int position;
    int markerLeft;
    int filled;
  } cases[] = {{60, 20 + 50, 50}, {235, 20 + 190, 195}, {0, 20, 0}};
  for (const auto& c : cases) {
    Playing(c.position, 240);
    auto slider = Position();
    const gfx::Bitmap b = Draw(*slider, 240, 10);
    EXPECT_EQ(b.Pixel(c.markerLeft, 5), kBlack) << c.position;
    EXPECT_NE(b.Pixel(c.markerLeft - 1, 5), kBlack) << c.position;
    EXPECT_EQ(b.Pixel(c.markerLeft + 9, 5), kBlack) << c.position;
    // The filled bar ends at the offset, under the marker when it snapped.
    if (c.filled > 0) {
      EXPECT_EQ(b.Pixel(20, 2), kGreen) << c.position;
    }
    EXPECT_NE(b.Pixel(20 + c.filled, 2), kGreen) << c.position;
  }
}

TEST_F(GaugesTest, APressSeeksAndSnapsToTheEnd) {
  // 150 of 200 pixels is 180 of 240 seconds. 195 would be 234, but it lies in the last 10 pixels,
  // the width of the marker, and goes to the end at 240.
  const struct {
    int x;
    std::int64_t seconds;
  } cases[] = {{20 + 150, 180}, {20 + 195, 240}, {20, 0}};
  for (const auto& c : cases) {
    // Set again for each row, because the seek of the row before has moved the position.
    Playing(60, 240);
    auto slider = Position();
    Draw(*slider, 240, 10, {c.x, 5}, true, true);
    EXPECT_EQ(Music().positionMs, c.seconds * 1000) << c.x;
  }
}

TEST_F(GaugesTest, AVerticalVolumeGoesUpFromTheBottom) {
  // The bar is 100 high and full at the top. Row 95 would leave a volume of 5, but so close to the
  // bottom it goes to 0.
  const struct {
    int y;
    int volume;
  } cases[] = {{0, 100}, {95, 0}, {50, 50}};
  for (const auto& c : cases) {
    // Differs from each expected volume, so a press that writes nothing cannot pass.
    Music().volume = 30;
    tb::CSkinObjectVolume volume(WritePng("vbar.png", 10, 100, 0xFF0000), "", WritePng("vmark.png", 10, 10, 0), 0, 0,
                                 "v");
    Draw(volume, 20, 100, {5, c.y}, true, true);
    EXPECT_EQ(Music().volume, c.volume) << c.y;
  }
}

// Where the slider has nothing to measure against, or the rendering is not
// the popup's, the host is never written.
TEST_F(GaugesTest, AStreamOrAPreviewWritesNothing) {
  // A duration of 0 stands for a stream: the press at 120 has no length to be turned into a time.
  Playing(30, 0);
  auto slider = Position();
  const gfx::Bitmap stream = Draw(*slider, 240, 10, {120, 5}, true, true);
  EXPECT_EQ(Music().positionMs, 30'000);
  EXPECT_EQ(stream.Pixel(20, 5), kBlack) << "the marker rests at the start";
  EXPECT_EQ(stream.Pixel(30, 2), kBlue) << "nothing filled";
  // Now there is a length, but the drawing passes no popup window, so the same press is still
  // ignored.
  Playing(30, 240);
  Draw(*slider, 240, 10, {120, 5}, true, false);
  EXPECT_EQ(Music().positionMs, 30'000);
}

TEST_F(GaugesTest, AFilledBarOfAnotherSizeIsCutToBoth) {
  // Half of the duration would fill 100 of the 200 pixels. The green picture is only 60 x 4, so
  // the fill ends after column 59 and row 3, and the blue bar shows beyond.
  Playing(120, 240);
  auto slider = Position(WritePng("small.png", 60, 4, 0x00FF00));
  const gfx::Bitmap b = Draw(*slider, 240, 10);
  EXPECT_EQ(b.Pixel(20, 0), kGreen);
  EXPECT_EQ(b.Pixel(20 + 59, 3), kGreen);
  EXPECT_EQ(b.Pixel(20 + 60, 3), kBlue);
  EXPECT_EQ(b.Pixel(20, 4), kBlue);
}

TEST_F(GaugesTest, TheTooltipsReadTheHost) {
  // The hours appear from 3600 seconds on: 242 reads 04:02, while 3605 reads 01:00:05.
  const struct {
    int position;
    int duration;
    const char* text;
  } cases[] = {{59, 242, "00:59 / 04:02"}, {3605, 5400, "01:00:05 / 01:30:00"}, {3600, 3600, "01:00:00 / 01:00:00"}};
  // One slider serves all rows, so the text must be read from the host at each call and not kept
  // from the first.
  auto slider = Position();
  for (const auto& c : cases) {
    Playing(c.position, c.duration);
    std::string text;
    slider->GetToolTip(text);
    EXPECT_EQ(text, c.text);
  }
  Music().volume = 0;
  tb::CSkinObjectVolume volume("", "", "", 0, 0, "H");
  std::string text;
  volume.GetToolTip(text);
  EXPECT_EQ(text, "Volume: 0%");
  // The sign goes in front of the whole text, and the digits are those of 65 seconds.
  EXPECT_EQ(tb::ClockText(-65), "-01:05");
}

TEST_F(GaugesTest, ARatingWithoutImageAndAPositionWithoutBackgroundAreNotMade) {
  // The rating section names no image and the position section only a marker, so both yield null.
  // The volume section names no picture at all and is made nevertheless, but has no area to hit,
  // not even at its own left edge.
  const tb::CIni ini = Ini("[Rating 1]\nLeft=3\n[TrackPosition 1]\nMarker=m.png\n[Volume 1]\nLeft=2\n");
  EXPECT_EQ(tb::CSkinObjectRating::FromIni(ini, "Rating 1", dir_.Path().string()), nullptr);
  EXPECT_EQ(tb::CSkinObjectTrackPosition::FromIni(ini, "TrackPosition 1", dir_.Path().string()), nullptr);
  const auto volume = tb::CSkinObjectVolume::FromIni(ini, "Volume 1", dir_.Path().string());
  ASSERT_NE(volume, nullptr);
  EXPECT_FALSE(volume->HitTest({2, 0})) << "no pictures: nothing catches the mouse";
}

}  // namespace
