/*
 * Checks a skin's clickable picture button: where it catches the mouse, what it paints while
 * resting, hovered or pressed, and which action code its text gives. A small picture is written to
 * disk and a button made from it; the painting tests then draw it on a white bitmap with a chosen
 * cursor and mouse-button state and compare single pixels. The last test goes through ini text and
 * a loaded skin, where a transparent pixel lets the object beneath answer.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SkinFixture.h"
#include "host/HostAccess.h"
#include "platform/desktop/Input.h"
#include "platform/gfx/Colour.h"
#include "platform/gfx/SysColour.h"
#include "platform/imaging/Codec.h"
#include "skins/ActionTable.h"
#include "skins/CSkinConfig.h"
#include "skins/CSkinObjectHotSpot.h"
#include "skins/SkinGlobals.h"

namespace {

using skinstest::SkinFixture;

// Bitmap pixels read as 0xAARRGGBB, while pictures are written with 0x00BBGGRR colours, so red is
// 0xFFFF0000 here and 0x0000FF in Button.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0xFF00FF00;

std::uint32_t System(int index) { return gfx::PixelFromColour(gfx::SysColour(index)); }

// A 24 x 24 red button whose outer two pixels all round are transparent,
// drawn at (4, 4) on a white 40 x 40 canvas.
class HotSpotTest : public SkinFixture {
 protected:
  // The hover-picture flag is global state. It is reset before as well as after, so that it leaks
  // neither into this test nor out of it.
  HotSpotTest() { tb::ResetSkinGlobals(); }
  ~HotSpotTest() override { tb::ResetSkinGlobals(); }

  // Rewrites the same button.png on each call. Its opaque part is columns and rows 2 to 21, which
  // land on canvas pixels 6 to 25 once the button stands at (4, 4).
  std::string Button() const {
    imaging::Image image;
    image.Create(24, 24);
    image.AlphaCreate();
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        image.SetPixel(x, y, 0x0000FF);
        const bool surround = x < 2 || y < 2 || x >= 22 || y >= 22;
        image.SetAlpha(x, y, surround ? 0 : 255);
      }
    }
    const std::string path = (dir_.Path() / "button.png").string();
    EXPECT_TRUE(imaging::Save(image, path, imaging::ImageFormat::kPng));
    return path;
  }

  tb::CSkinObjectHotSpot Make(const std::string& hover = "", const std::string& pressed = "",
                              const std::string& action = "playback.next") const {
    return tb::CSkinObjectHotSpot(Button(), hover, pressed, 4, 4, action, "");
  }

  // The cursor reaches the button through the context, but the pressed state comes from the
  // simulated desktop, so the mouse button must go down before Draw. It is released afterwards so
  // that the next call starts with it up.
  gfx::Bitmap DrawWithCursor(tb::CSkinObjectHotSpot& button, gfx::Point cursor, bool leftDown) {
    if (leftDown) desktop_.PressButton(desktop::MouseButton::Left);
    gfx::Bitmap bitmap(40, 40, kWhite);
    gfx::DeviceContext dc(bitmap);
    dc.SetBackgroundMode(gfx::BackgroundMode::kTransparent);
    tb::CMyPicture picture;
    const tb::CMJTracks tracks = tb::CurrentTracks();
    tb::SkinDrawContext context{desktop::kNoWindow, dc, tracks, false, tb::HostPlayback{}, tb::HostMixer{},
                                picture, cursor};
    button.Draw(context);
    if (leftDown) desktop_.ReleaseButton(desktop::MouseButton::Left);
    return bitmap;
  }
};

TEST_F(HotSpotTest, TheButtonTakesItsPicturesSizeAndOnlyItsOpaquePixelsCatchTheMouse) {
  tb::CSkinObjectHotSpot button = Make();
  EXPECT_EQ(button.Box(), (gfx::Rect{4, 4, 28, 28}));
  // The box is half open, so 4 + 24 = 28 is already outside. Within it the picture's alpha
  // decides: (25, 25) is picture pixel (21, 21) and hits, while (26, 26) is picture pixel (22, 22)
  // and misses.
  const struct {
    gfx::Point at;
    bool hit;
  } cases[] = {{{16, 16}, true}, {{6, 6}, true}, {{27 - 2, 27 - 2}, true}, {{4, 4}, false},
               {{5, 16}, false}, {{26, 26}, false}, {{3, 16}, false},     {{28, 16}, false}};
  for (const auto& c : cases) EXPECT_EQ(button.HitTest(c.at), c.hit) << c.at.x << "," << c.at.y;
  // Without a picture the box shrinks to nothing at its own position, so not even its corner is a
  // hit.
  const tb::CSkinObjectHotSpot missing("", "", "", 4, 4, "playback.next", "");
  EXPECT_EQ(missing.Box(), (gfx::Rect{4, 4, 4, 4}));
  EXPECT_FALSE(missing.HitTest({4, 4}));
}

TEST_F(HotSpotTest, RestsHoversWithAFlatFrameAndPressesWithAPushedOne) {
  tb::CSkinObjectHotSpot button = Make();
  const gfx::Bitmap resting = DrawWithCursor(button, {0, 0}, false);
  EXPECT_EQ(resting.Pixel(2, 2), kWhite);
  EXPECT_EQ(resting.Pixel(4, 4), kWhite) << "the surround is transparent";
  EXPECT_EQ(resting.Pixel(6, 6), kRed);
  EXPECT_EQ(resting.Pixel(25, 25), kRed);
  EXPECT_EQ(resting.Pixel(26, 26), kWhite);

  const gfx::Bitmap hovered = DrawWithCursor(button, {16, 16}, false);
  // A flat frame: the shadow line outside, the face line inside, on the
  // rectangle 2 pixels outside the 24 x 24 box (28 x 28).
  for (const gfx::Point p : {gfx::Point{2, 2}, gfx::Point{29, 2}, gfx::Point{2, 29}, gfx::Point{29, 29}}) {
    EXPECT_EQ(hovered.Pixel(p.x, p.y), System(gfx::kSysColourBtnShadow)) << p.x << "," << p.y;
  }
  EXPECT_EQ(hovered.Pixel(3, 3), System(gfx::kSysColourBtnFace));
  EXPECT_EQ(hovered.Pixel(1, 1), kWhite);
  EXPECT_EQ(hovered.Pixel(30, 30), kWhite);
  EXPECT_EQ(hovered.Pixel(4, 4), kWhite) << "only the frame is drawn, not the face";
  EXPECT_EQ(hovered.Pixel(6, 6), kRed);
  EXPECT_FALSE(tb::HoverPictureDrawn()) << "the frame does not set the hover-picture flag";

  // The pushed frame keeps the flat one's rectangle but is dark at the top left and light at the
  // bottom right. The picture alone shifts, so its last red pixel moves from (25, 25) to (26, 26).
  const gfx::Bitmap pressed = DrawWithCursor(button, {16, 16}, true);
  EXPECT_EQ(pressed.Pixel(2, 2), System(gfx::kSysColour3dDkShadow));
  EXPECT_EQ(pressed.Pixel(29, 29), System(gfx::kSysColourBtnHighlight));
  EXPECT_EQ(pressed.Pixel(3, 3), System(gfx::kSysColourBtnShadow));
  EXPECT_EQ(pressed.Pixel(6, 6), kWhite) << "the picture moved one pixel right and down";
  EXPECT_EQ(pressed.Pixel(7, 7), kRed);
  EXPECT_EQ(pressed.Pixel(26, 26), kRed);

  // The transparent corner is no hover: the button rests.
  EXPECT_EQ(DrawWithCursor(button, {4, 4}, true), resting);
}

TEST_F(HotSpotTest, HoverAndPressedPicturesReplaceTheFrame) {
  // Both pictures are opaque throughout, so (4, 4), where the normal picture is transparent, tells
  // which one was drawn.
  const std::string blue = WritePng("hover.png", 24, 24, 0xFF0000);
  const std::string green = WritePng("pressed.png", 24, 24, 0x00FF00);
  tb::CSkinObjectHotSpot hoverOnly = Make(blue);
  EXPECT_EQ(DrawWithCursor(hoverOnly, {16, 16}, false).Pixel(4, 4), kBlue);
  EXPECT_TRUE(tb::HoverPictureDrawn());
  tb::SetHoverPictureDrawn(false);
  const gfx::Bitmap pressedWithoutPicture = DrawWithCursor(hoverOnly, {16, 16}, true);
  EXPECT_EQ(pressedWithoutPicture.Pixel(4, 4), kBlue) << "pressing keeps the hover picture";
  EXPECT_EQ(pressedWithoutPicture.Pixel(2, 2), kWhite);

  tb::CSkinObjectHotSpot both = Make(blue, green);
  // Cleared first, because the check below is about the pressed picture alone and a hover draw
  // sets the flag.
  tb::SetHoverPictureDrawn(false);
  EXPECT_EQ(DrawWithCursor(both, {16, 16}, true).Pixel(4, 4), kGreen);
  EXPECT_FALSE(tb::HoverPictureDrawn()) << "the pressed picture does not set the flag";
  EXPECT_EQ(DrawWithCursor(both, {0, 0}, true).Pixel(6, 6), kRed);
}

TEST_F(HotSpotTest, ActionNamesAreReadInAnyCaseAndAnUnknownOneCloses) {
  // An unknown name such as playback.toggle gives 0, the same code as popup.close.
  const struct {
    const char* text;
    std::int32_t code;
  } cases[] = {{"playback.next", 7},  {"Playback.Next", 7},     {"PLAYBACK.NEXT", 7},
               {"playback.play", 4},  {"popup.close", 0},       {"playback.toggle", 0},
               {"mixer.volume.increase", 15}, {"application.window.minimize", 12}, {"popup.sendto", 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(tb::ActionCode(c.text), c.code) << c.text;
    EXPECT_EQ(Make("", "", c.text).ActionCode(), c.code) << c.text;
  }
  // Every code from 0 to 16 has its entry, and only those hide that should.
  for (std::int32_t code = 0; code <= 16; ++code) {
    const tb::ActionEntry* entry = tb::FindAction(code);
    // A gap in the table has to stop the test here, as the next line dereferences the entry.
    ASSERT_NE(entry, nullptr) << code;
    EXPECT_EQ(entry->hides, code == 0 || code == 8) << code;
  }
  EXPECT_EQ(tb::FindAction(17), nullptr);
  EXPECT_EQ(tb::FindAction(-1), nullptr);
}

TEST_F(HotSpotTest, ASectionWithoutActionMakesNoButtonAndATransparentCornerFallsThrough) {
  // Called only to write button.png, which the sections below name by a relative path.
  Button();
  EXPECT_EQ(tb::CSkinObjectHotSpot::FromIni(Ini("[H]\nNormalImage=button.png\n"), "H", dir_.Path().string() + "/"),
            nullptr);
  const auto button = tb::CSkinObjectHotSpot::FromIni(
      Ini("[H]\nAction=Playback.Next\nNormalImage=button.png\nLeft=4\nTop=4\nToolTip=Next\n"), "H",
      dir_.Path().string() + "/");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->ActionText(), "Playback.Next");
  EXPECT_EQ(button->ActionCode(), 7);
  EXPECT_EQ(button->ToolTipTemplate(), "Next");

  WritePng("back.png", 40, 40, 0xFFFFFF);
  Write("skin/Config.INI",
        "[General]\nBackground=..\\back.png\n[Objects]\nNumImages=1\nNumHotSpots=1\n"
        "[Image 1]\nImage=..\\back.png\nLeft=0\nTop=0\n"
        "[HotSpot 1]\nAction=popup.close\nNormalImage=..\\button.png\nLeft=4\nTop=4\n");
  tb::CSkinConfig config;
  ASSERT_TRUE(config.Load((dir_.Path() / "skin/Config.INI").string(), true));
  // Both objects contain (16, 16) and the hot spot wins. At (4, 4) its transparent corner misses,
  // so the image answers.
  ASSERT_NE(config.ObjectAt({16, 16}), nullptr);
  EXPECT_EQ(config.ObjectAt({16, 16})->GetType(), tb::SkinObjectType::kHotSpot);
  ASSERT_NE(config.ObjectAt({4, 4}), nullptr);
  EXPECT_EQ(config.ObjectAt({4, 4})->GetType(), tb::SkinObjectType::kImage);
}

}  // namespace
