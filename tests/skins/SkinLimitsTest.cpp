/*
 * Feeds extreme numbers through the skin loaders and checks what comes out: coordinates, object
 * counts, animation times and font sizes. SkinBounds loads one object per table row through its
 * kind's loader, draws it and compares its box. SkinLimitsTest writes whole Config.INI files and
 * loads them one after another into the same CSkinConfig, or builds text objects directly. Several
 * expected values are spelled with the engine's own limit constants, so they follow when a limit
 * changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "SkinFixture.h"
#include "host/HostAccess.h"
#include "skins/CSkinConfig.h"
#include "skins/CSkinObjectText.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinKeys.h"
#include "skins/SkinKinds.h"

// Skin files are outside input: whatever numbers they hold, loading and
// drawing must neither overflow nor run without end. Each row is a section a
// broken or hostile skin could carry.
namespace {

using tb::SkinObjectType;

// A box edge such as kLimit + 100 shows the order of work: the position is capped first and the
// width is added afterwards.
constexpr int kLimit = gfx::kCoordinateLimit;

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct BoundsCase {
  const char* name;
  SkinObjectType type;
  const char* keys;
  // The box after the object was sized for a 40 x 20 popup and drawn.
  gfx::Rect box;
};

// Positions are capped to between -kLimit and kLimit, and a width or height of 0 or less is then
// measured from the 40 x 20 canvas's edge. The gradient's Width=0 therefore ends at 40 although it
// starts at -kLimit. The rectangle's Width is capped as well, so its right edge is -kLimit +
// kLimit = 0. The border's negative sizes leave it an empty box, with right equal to left.
const BoundsCase kBoundsCases[] = {
    {"TextAtTheRightEndWithAWidth", SkinObjectType::kText, "Text=a\nLeft=2147483647\nWidth=100\n",
     {kLimit, 0, kLimit + 100, 20}},
    {"GradientAtTheLeftEndReachingTheRightEdge", SkinObjectType::kGradientFill,
     "Left=-2147483648\nWidth=0\n", {-kLimit, 0, 40, 20}},
    {"BorderWithSizesMeasuredFromBeyondTheEdge", SkinObjectType::kBorder,
     "Left=2147483647\nTop=2147483647\nWidth=-2147483648\nHeight=-2147483648\n",
     {kLimit, kLimit, kLimit, kLimit}},
    {"RectangleWithHugeCorners", SkinObjectType::kRectangle,
     "Left=-2147483648\nTop=-2147483648\nWidth=2147483647\nHeight=2147483647\n"
     "EllipseWidth=2147483647\nEllipseHeight=-2147483648\npenWidth=2147483647\n",
     {-kLimit, -kLimit, 0, 0}},
    {"LineFromEndToEnd", SkinObjectType::kLine,
     "Left=-2147483648\nTop=-2147483648\nRight=2147483647\nBottom=2147483647\npenWidth=-2147483648\n",
     {-kLimit, -kLimit, kLimit, kLimit}},
    {"ImageAtTheLimits", SkinObjectType::kImage, "Image=.\\pic.png\nLeft=2147483647\nTop=-2147483648\n",
     {kLimit, -kLimit, kLimit + 4, -kLimit + 3}},
    {"IconAtTheLimits", SkinObjectType::kIcon, "Image=.\\pic.png\nLeft=2147483647\nWidth=2147483647\n",
     {kLimit, 0, 2 * kLimit, 16}},
    {"ThumbnailAtTheLimits", SkinObjectType::kThumbnail, "Left=2147483647\nTop=-2147483648\nBorderStyle=10\n",
     {kLimit, -kLimit, kLimit + 64, -kLimit + 64}},
};

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SkinBounds : public skinstest::SkinFixture, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(SkinBounds, CoordinatesAreBroughtIntoRangeWhereTheyAreRead) {
  // The image row depends on this size: its expected box ends 4 to the right of and 3 below its
  // start.
  WritePng("pic.png", 4, 3, 0x000000FF);
  const BoundsCase& c = GetParam();
  const tb::CIni ini = Ini(std::string("[Object 1]\n") + c.keys);
  const auto object = tb::KindOf(c.type).loader(ini, "Object 1", dir_.Path().string() + "/");
  ASSERT_NE(object, nullptr);
  // Drawing also resolves the size against 40 x 20, which the expected boxes take for granted.
  DrawOnto(*object, 40, 20);
  EXPECT_EQ(object->Box(), c.box);
}

INSTANTIATE_TEST_SUITE_P(Hostile, SkinBounds, ::testing::ValuesIn(kBoundsCases),
                         [](const ::testing::TestParamInfo<BoundsCase>& param) { return param.param.name; });

class SkinLimitsTest : public skinstest::SkinFixture {
 protected:
  // Loads a skin with a 40 x 20 automatic background, more keys of
  // [General] and any further sections.
  void Load(std::string_view general, std::string_view rest = "") {
    // Each call writes into a folder of its own, Skin1, Skin2 and so on. The rest text follows
    // general directly, so a non-empty general must end with a line break before rest can open a
    // new section.
    const std::string path = Write("Skin" + std::to_string(++skins_) + "/Config.INI",
                                   "[General]\nBackgroundWidth=40\nBackgroundHeight=20\n" + std::string(general) +
                                       std::string(rest));
    ASSERT_TRUE(config_.Load(path, false));
  }

  tb::CSkinConfig config_;
  int skins_ = 0;
};

TEST_F(SkinLimitsTest, CountsAreReadUpToTheLimitOfTheirKind) {
  // The texts come to 0 in spite of the huge count, because a section without a Text key makes no
  // object. A negative count makes none either.
  const struct {
    const char* objects;
    SkinObjectType type;
    std::size_t made;
  } cases[] = {
      {"NumLines=2147483647", SkinObjectType::kLine, tb::kMaxObjectsPerKind},
      {"NumGradientFills=1001", SkinObjectType::kGradientFill, tb::kMaxObjectsPerKind},
      {"NumTexts=2147483647", SkinObjectType::kText, 0},
      {"NumThumbnails=2147483647", SkinObjectType::kThumbnail, tb::kMaxObjectsPerKind},
      {"NumBorders=-2147483648", SkinObjectType::kBorder, 0},
      {"NumBorders=3", SkinObjectType::kBorder, 3},
  };
  for (const auto& c : cases) {
    Load("", std::string("[Objects]\n") + c.objects + "\n");
    EXPECT_EQ(config_.Objects(c.type).size(), c.made) << c.objects;
  }
  // A thousand default objects still render.
  Load("", "[Objects]\nNumBorders=2147483647\n");
  config_.Render(desktop::kNoWindow, tb::CurrentTracks(), tb::Playback(), tb::Mixer());
  EXPECT_EQ(config_.RenderedPicture.Width(), 40);
}

TEST_F(SkinLimitsTest, AnimationTimesAndTheStepFactorAreCapped) {
  // Times are held between 0 and kMaxAnimationTime and the factor between 0 and 2, with nan read
  // as 0. Keys left out give 750, 750 and 0.75, even right after a row that set them, so a reload
  // must start from the defaults.
  const struct {
    const char* keys;
    int show;
    int hide;
    float rate;
  } cases[] = {
      {"TimeToShow=2147483647\nTimeToHide=2147483647\n", tb::kMaxAnimationTime, tb::kMaxAnimationTime, 0.75F},
      {"TimeToShow=-2147483648\nTimeToHide=-1\n", 0, 0, 0.75F},
      {"TimeToShow=5000\nTimeToHide=4999\nTimeAdjustRate=2\n", 5000, 4999, 2.0F},
      {"TimeAdjustRate=1e30\n", 750, 750, 2.0F},
      {"TimeAdjustRate=-3\n", 750, 750, 0.0F},
      {"TimeAdjustRate=nan\n", 750, 750, 0.0F},
  };
  for (const auto& c : cases) {
    Load(c.keys);
    EXPECT_EQ(config_.TimeToShow, c.show) << c.keys;
    EXPECT_EQ(config_.TimeToHide, c.hide) << c.keys;
    EXPECT_FLOAT_EQ(config_.TimeAdjustRate, c.rate) << c.keys;
  }
  // The staying time has no such cap: the largest int comes through unchanged.
  Load("TimeToStay=2147483647\n");
  EXPECT_EQ(config_.TimeToStay, 2147483647);
}

TEST_F(SkinLimitsTest, FontSizesStayInRangeInPointsAndInOldStylePixels) {
  // Points are scaled by 96/72 after capping: 32767 * 96 / 72 is 43689.3, hence 43689. Old-style
  // sizes are taken as pixels without scaling. In both, the height has the opposite sign to the
  // size.
  const struct {
    const char* size;
    bool oldStyle;
    int height;
  } cases[] = {
      {"1610612736", false, -43689}, {"-2147483648", false, 43689}, {"1610612736", true, -tb::kMaxFontSize},
      {"-2147483648", true, tb::kMaxFontSize}, {"32767", true, -32767},
  };
  for (const auto& c : cases) {
    // The flag is process-wide, so each row sets it explicitly and does not inherit the previous
    // row's choice.
    tb::SetOldStyleTextFontSize(c.oldStyle);
    const auto text = tb::CSkinObjectText::FromIni(Ini(std::string("[T]\nText=x\nFontSize=") + c.size + "\n"), "T", "");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->FontToCreate().height, c.height) << c.size << (c.oldStyle ? " old-style" : "");
  }
}

}  // namespace
