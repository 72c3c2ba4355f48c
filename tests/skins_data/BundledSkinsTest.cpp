#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/imaging/Codec.h"
#include "skins_data/SkinCheck.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const fs::path kSkinsSource = TB_SKINS_SOURCE_DIR;
const fs::path kSkinsBuilt = TB_SKINS_BUILD_DIR;

// Every folder of the bundled skins, by name, sorted.
std::vector<std::string> BundledSkins() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSkinsSource)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(BundledSkins, TheDefaultSkinAdaptiveIsAmongThem) {
  EXPECT_THAT(BundledSkins(), ::testing::Contains("Adaptive"));
  EXPECT_TRUE(fs::is_regular_file(kSkinsSource / "Adaptive" / "Config.INI"));
}

class BundledSkin : public ::testing::TestWithParam<std::string> {};

TEST_P(BundledSkin, LoadsEverythingItNames) { EXPECT_THAT(skinsdata::CheckSkin(kSkinsSource / GetParam()), IsEmpty()); }

// The plug-in finds its skins next to its library, in the build tree too.
TEST_P(BundledSkin, IsCopiedNextToThePlugInLibrary) {
  const fs::path source = kSkinsSource / GetParam();
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const fs::path copy = kSkinsBuilt / GetParam() / fs::relative(entry.path(), source);
    ASSERT_TRUE(fs::is_regular_file(copy)) << copy;
    EXPECT_EQ(testsupport::ReadFile(copy), testsupport::ReadFile(entry.path())) << copy;
  }
}

INSTANTIATE_TEST_SUITE_P(Skins, BundledSkin, ::testing::ValuesIn(BundledSkins()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

// The check itself: a small sound skin passes, and each way of breaking it is
// reported.
struct BrokenSkinCase {
  const char* name;
  const char* ini;
  const char* expected;
};

constexpr std::string_view kSoundSkin =
    "[General]\nBackground=.\\back.png\n"
    "[Objects]\nNumTexts=1\nNumThumbnails=1\nNumLines=1\nNumHotSpots=1\nNumRectangles=1\n"
    "[Text 1]\nText=<Name>\nLeft=70\nTop=4\nWidth=-4\nHeight=16\nFontName=DejaVu Sans\nForegroundColor=#E0E0E0\n"
    "[Thumbnail 1]\nLeft=2\nTop=2\nMissingImage=.\\art.png\n"
    "[Line 1]\nLeft=70\nTop=30\nRight=110\nBottom=30\npenColor=Silver\n"
    "[Rectangle 1]\nLeft=0\nTop=0\nWidth=0\nHeight=0\n"
    "[HotSpot 1]\nAction=Playback.Next\nNormalImage=.\\button.png\nLeft=100\nTop=50\n";

const BrokenSkinCase kBrokenSkins[] = {
    {"MissingBackground", "[General]\nBackground=.\\gone.png\n", "Background '"},
    {"UndecodableBackground", "[General]\nBackground=.\\junk.png\n", "does not decode"},
    {"AutomaticBackgroundWithoutHeight", "[General]\nBackgroundWidth=120\n", "no automatic background size"},
    {"TransparentColourOnAlphaBackground", "[General]\nBackground=.\\alpha.png\nTransparentColor=#FF00FF\n",
     "without an alpha channel"},
    {"TransparentColourNotInBackground", "[General]\nBackground=.\\back.png\nTransparentColor=#FF00FF\n",
     "no pixel of the background"},
    {"MissingNumberedSection",
     "[General]\nBackground=.\\back.png\n[Objects]\nNumTexts=2\n"
     "[Text 1]\nText=a\nFontName=DejaVu Sans\n",
     "Text 2: section missing"},
    {"TextWithoutText", "[General]\nBackground=.\\back.png\n[Objects]\nNumTexts=1\n[Text 1]\nFontName=DejaVu Sans\n",
     "Text missing"},
    {"MissingObjectPicture",
     "[General]\nBackground=.\\back.png\n[Objects]\nNumImages=1\n[Image 1]\nImage=.\\gone.png\n",
     "Image 1: Image '"},
    {"UndecodableMissingArt",
     "[General]\nBackground=.\\back.png\n[Objects]\nNumThumbnails=1\n[Thumbnail 1]\nMissingImage=.\\junk.png\n",
     "does not decode"},
    {"MisspeltAction",
     "[General]\nBackground=.\\back.png\n[Objects]\nNumHotSpots=1\n"
     "[HotSpot 1]\nAction=playback.toggle\nNormalImage=.\\button.png\n",
     "unknown Action"},
    {"FontNotInstalled",
     "[General]\nBackground=.\\back.png\n[Objects]\nNumTexts=1\n[Text 1]\nText=a\nFontName=Zzyzx Nonesuch Grotesk\n",
     "is not installed"},
    {"DefaultFontNotInstalled", "[General]\nBackground=.\\back.png\n[Objects]\nNumTexts=1\n[Text 1]\nText=a\n",
     "'Tahoma' is not installed"},
    {"BadColour",
     "[General]\nBackground=.\\back.png\n[Objects]\nNumRectangles=1\n[Rectangle 1]\npenColor=#12345\n",
     "is not a colour"},
    {"ObjectOutsidePopup",
     "[General]\nBackground=.\\back.png\n[Objects]\nNumTexts=1\n"
     "[Text 1]\nText=a\nLeft=130\nFontName=DejaVu Sans\n",
     "starts outside the popup"},
    {"BoxPastTheEdge",
     "[General]\nBackground=.\\back.png\n[Objects]\nNumGradientFills=1\n[GradientFill 1]\nLeft=10\nWidth=200\n",
     "box ends outside"},
    {"ArtPastTheEdge",
     "[General]\nBackground=.\\back.png\n[Objects]\nNumThumbnails=1\n[Thumbnail 1]\nLeft=60\nTop=0\n",
     "album art ends outside"},
    {"ButtonPastTheEdge",
     "[General]\nBackground=.\\back.png\n[Objects]\nNumHotSpots=1\n"
     "[HotSpot 1]\nAction=popup.close\nNormalImage=.\\button.png\nLeft=110\nTop=0\n",
     "NormalImage ends outside"},
    {"MissingTooltipSection", "[General]\nBackground=.\\back.png\nUseOwnTooltipConfig=True\n",
     "TooltipConfig: section missing"},
};

class BrokenSkin : public ::testing::TestWithParam<BrokenSkinCase> {
 protected:
  // A 120 x 70 background, an alpha background, a 16 x 16 button, album art
  // and a file that is no picture.
  void SetUp() override {
    WritePicture("back.png", 120, 70, false);
    WritePicture("alpha.png", 120, 70, true);
    WritePicture("button.png", 16, 16, true);
    WritePicture("art.png", 64, 64, false);
    dir_.Write("skin/junk.png", "this is not a picture");
  }

  void WritePicture(const char* name, int width, int height, bool alpha) {
    imaging::Image picture;
    ASSERT_TRUE(picture.Create(width, height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) picture.SetPixel(x, y, gfx::MakeColour(x * 2, y * 3, 90));
    }
    if (alpha) picture.AlphaCreate();
    const std::vector<std::uint8_t> png = imaging::Encode(picture, imaging::ImageFormat::kPng);
    ASSERT_FALSE(png.empty());
    dir_.Write(std::string("skin/") + name, std::string(png.begin(), png.end()));
  }

  std::vector<std::string> Check(std::string_view ini) {
    dir_.Write("skin/Config.INI", ini);
    return skinsdata::CheckSkin(dir_.Path() / "skin");
  }

  testsupport::TempDir dir_;
};

TEST_F(BrokenSkin, ASoundSkinHasNoProblem) { EXPECT_THAT(Check(kSoundSkin), IsEmpty()); }

TEST_F(BrokenSkin, AFolderWithoutConfigIsReported) {
  EXPECT_THAT(skinsdata::CheckSkin(dir_.Path() / "skin"), ::testing::ElementsAre(HasSubstr("Config.INI")));
}

TEST_P(BrokenSkin, IsReported) {
  EXPECT_THAT(Check(GetParam().ini), ::testing::Contains(HasSubstr(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenSkin, ::testing::ValuesIn(kBrokenSkins),
                         [](const ::testing::TestParamInfo<BrokenSkinCase>& param) { return param.param.name; });

}  // namespace
