/*
 * Drives CSkinConfig end to end: a test writes a Config.INI and any pictures into the fixture's
 * directory, calls Load, then checks the parsed fields, the object lists, the message boxes or the
 * pixels of a rendering. Load decides whether a file is parsed again, so tests that rewrite a skin
 * in place either move its modification time or force the load, while others give each skin its
 * own folder. Load must come before Render, because objects and background come from the loaded
 * skin. Playlist and cover art come from fixture state set through Music(), and the old-style font
 * flag is shared between CSkinConfig instances.
 */
#include <gtest/gtest.h>


#include "SkinFixture.h"
#include "host/HostAccess.h"
#include "platform/imaging/Codec.h"
#include "settings/CIni.h"
#include "skins/CSkinConfig.h"
#include "skins/SkinGlobals.h"

namespace {

using tb::CSkinConfig;
using tb::SkinObjectType;

// Names no Background, so the size alone yields a 40 by 20 automatic background. It ends inside
// [General]: text appended without a section header, such as a Transparency key, still belongs to
// that section.
constexpr const char* kBlankGeneral = "[General]\nBackgroundWidth=40\nBackgroundHeight=20\n";

class SkinConfigTest : public skinstest::SkinFixture {
 protected:
  std::string Skin(std::string_view content, std::string_view folder = "Skin") {
    return Write(std::string(folder) + "/Config.INI", content);
  }
  // Makes the next write of path carry a later modification time.
  static void Touch(const std::string& path, int seconds) {
    // Shifts the stamp the file has at this moment, so it has to run after the write; a later
    // write would set a fresh stamp and lose the shift.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(seconds));
  }
  // The tracks and playback state are fetched on each call, so a change made through Music()
  // between two calls reaches the second one.
  void Render(CSkinConfig& config) {
    config.Render(desktop::kNoWindow, tb::CurrentTracks(), tb::Playback(), tb::Mixer());
  }
  // GoogleTest builds a new fixture object for each test, so this starts out with no skin loaded.
  CSkinConfig config_;
};

TEST_F(SkinConfigTest, ReloadsOnlyWhenTheFileChangesOrWhenForced) {
  const std::string path = Skin(std::string(kBlankGeneral) + "[Objects]\nNumBorders=1\n");
  ASSERT_TRUE(config_.Load(path, false));
  const auto first = config_.Objects(SkinObjectType::kBorder).at(0);

  // An unchanged file keeps its objects, an edited one replaces them, the next plain load keeps
  // those new ones, and force replaces them although the file is the same.
  const struct {
    bool change;
    bool force;
    bool sameObject;
  } steps[] = {{false, false, true}, {true, false, false}, {false, false, true}, {false, true, false}};
  // Object identity tells a reload from a skipped one. Holding the old pointer keeps that object
  // alive, so a newly built border cannot land on the same address and pass for the old one.
  auto previous = first;
  for (const auto& step : steps) {
    if (step.change) {
      Skin(std::string(kBlankGeneral) + "[Objects]\nNumBorders=1\n; edited\n");
      // Two writes in quick succession can end up with equal stamps; five seconds makes the edit
      // visible to a comparison of modification times.
      Touch(path, 5);
    }
    ASSERT_TRUE(config_.Load(path, step.force));
    const auto now = config_.Objects(SkinObjectType::kBorder).at(0);
    EXPECT_EQ(now == previous, step.sameObject) << step.change << step.force;
    previous = now;
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SkinConfigTest, APathDifferingOnlyInCaseIsTheSameSkin) {
  const std::string path = Skin(std::string(kBlankGeneral) + "[Objects]\nNumBorders=1\n");
  ASSERT_TRUE(config_.Load(path, false));
  const auto first = config_.Objects(SkinObjectType::kBorder).at(0);
  std::string upper = path;
  // "Config.INI" is 10 characters long, so only the file name changes case and the folder part
  // stays as written.
  upper.replace(upper.size() - 10, 10, "CONFIG.ini");
  ASSERT_TRUE(config_.Load(upper, false));
  EXPECT_EQ(config_.Objects(SkinObjectType::kBorder).at(0), first);
}

TEST_F(SkinConfigTest, FailuresReportAndLeaveTheConfigurationEmpty) {
  const std::string missingIni = dir_.Path().string() + "/Nowhere/Config.INI";
  const std::string noBackground = Skin("[General]\nBackground=.\\gone.png\n", "A");
  const std::string badBackground = Skin("[General]\nBackground=.\\bad.png\n", "B");
  // The file exists but holds no picture, which leads to the "Could not load" message instead of
  // the "does not exist" one.
  Write("B/bad.png", "garbage");
  // A height of 0 counts as not given, even though the width is there.
  const std::string noSize = Skin("[General]\nBackgroundWidth=300\nBackgroundHeight=0\n", "C");
  // The expected messages show how a picture path is built: ".\gone.png" in folder A becomes
  // A/./gone.png, with the backslash turned into a slash and the dot kept.
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {missingIni, "The configuration INI file '" + missingIni + "' does not exist!"},
      {noBackground, "The background filename '" + dir_.Path().string() + "/A/./gone.png' referenced in '" +
                         noBackground + "' does not exist!"},
      {badBackground, "Could not load the background filename '" + dir_.Path().string() +
                          "/B/./bad.png' referenced in '" + badBackground + "'!"},
      {noSize, "No background image specified and no width/height specified for the automatic background!"},
  };
  const std::string good = Skin(std::string(kBlankGeneral) + "[Objects]\nNumBorders=1\n", "Good");
  for (const auto& c : cases) {
    // Starts each case from a loaded skin, so the empty state checked below is the work of the
    // failed load and not left over from the case before.
    ASSERT_TRUE(config_.Load(good, false));
    desktop_.ClearMessageBoxes();
    EXPECT_FALSE(config_.Load(c.path, false));
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.message});
    EXPECT_FALSE(config_.Loaded);
    EXPECT_TRUE(config_.LoadedIniPath.empty());
    EXPECT_TRUE(config_.Objects(SkinObjectType::kBorder).empty());
    EXPECT_FALSE(config_.BackgroundPicture.IsValid());
    // Rendering after a failed load must be harmless and must not bring back a picture of the
    // previous skin.
    Render(config_);
    EXPECT_FALSE(config_.RenderedPicture.IsValid());
  }
}

TEST_F(SkinConfigTest, GeneralKeysAndTheLowEightBitsOfTransparency) {
  // Only the low byte counts: 256 is 0x100 and gives 0, 511 is 0x1FF and gives 255. An empty value
  // falls back to 255.
  const struct {
    const char* value;
    int opacity;
  } cases[] = {{"255", 255}, {"256", 0}, {"511", 255}, {"128", 128}, {"", 255}};
  int n = 0;
  for (const auto& c : cases) {
    // A folder per case gives each load a new path, so no case can be skipped as an unchanged
    // file.
    const std::string path = Skin(std::string(kBlankGeneral) + "Transparency=" + c.value + "\n",
                                  "T" + std::to_string(n++));
    ASSERT_TRUE(config_.Load(path, false));
    EXPECT_EQ(config_.Transparency, c.opacity) << c.value;
  }
  // None of the skins above sets these keys, so the checks from here to the playlist tokens pin
  // the defaults.
  EXPECT_EQ(config_.TimeToShow, 750);
  EXPECT_EQ(config_.TimeToStay, 7500);
  EXPECT_FLOAT_EQ(config_.TimeAdjustRate, 0.75F);
  EXPECT_EQ(config_.Position, "SystemTray");
  EXPECT_EQ(config_.PopupPlaylistTokens, "<Name>");
  EXPECT_EQ(config_.BackgroundPicture.Width(), 40);
  EXPECT_EQ(config_.TooltipConfig, nullptr);
}

TEST_F(SkinConfigTest, MissingNumberedSectionsGoToTheLoader) {
  const std::string path = Skin(std::string(kBlankGeneral) +
                                "[Objects]\nNumTexts=3\nNumBorders=2\nNumRatings=4\n"
                                "[Text 1]\nText=one\n[Text 3]\nText=three\n");
  ASSERT_TRUE(config_.Load(path, false));
  // Text 2 has no section and so lacks its text; it is dropped, but the gap does not stop the
  // loader from reaching Text 3.
  EXPECT_EQ(config_.Objects(SkinObjectType::kText).size(), 2u);
  // A border has no required key, so a missing section still makes one.
  EXPECT_EQ(config_.Objects(SkinObjectType::kBorder).size(), 2u);
  EXPECT_TRUE(config_.Objects(SkinObjectType::kRating).empty());
  // DrawOrder points at one list per kind, including kinds the skin does not use. Later entries
  // are drawn over earlier ones, so borders at index 1 lie beneath texts at 7, and thumbnails at
  // 11 come last.
  EXPECT_EQ(config_.DrawOrder.size(), 12u);
  EXPECT_EQ(config_.DrawOrder[1], &config_.Objects(SkinObjectType::kBorder));
  EXPECT_EQ(config_.DrawOrder[7], &config_.Objects(SkinObjectType::kText));
  EXPECT_EQ(config_.DrawOrder[11], &config_.Objects(SkinObjectType::kThumbnail));
}

TEST_F(SkinConfigTest, NeedsLiveRefreshFollowsTheLastSkin) {
  const std::string live = Skin(std::string(kBlankGeneral) + "[Objects]\nNumTexts=1\n[Text 1]\nText=<playback.position>\n",
                                "Live");
  const std::string still = Skin(std::string(kBlankGeneral) + "[Objects]\nNumTexts=1\n[Text 1]\nText=<Name>\n",
                                 "Still");
  ASSERT_TRUE(config_.Load(live, false));
  EXPECT_TRUE(config_.NeedsLiveRefresh);
  // The flag has to be worked out anew on each load; if it were only ever set, the position token
  // of the first skin would keep it true here.
  ASSERT_TRUE(config_.Load(still, false));
  EXPECT_FALSE(config_.NeedsLiveRefresh);
}

TEST_F(SkinConfigTest, OldStyleFontSizeAndTooltipLookComeFromTheLastLoad) {
  const std::string old = Skin(std::string(kBlankGeneral) +
                                   "OldStyleTextFontSize=True\nUseOwnTooltipConfig=True\n"
                                   "[TooltipConfig]\nFontName=Serif\nFontSize=12\nFontBold=True\n"
                                   "ForegroundColor=Red\n",
                               "Old");
  ASSERT_TRUE(config_.Load(old, false));
  EXPECT_TRUE(tb::OldStyleTextFontSize());
  ASSERT_NE(config_.TooltipConfig, nullptr);
  EXPECT_EQ(config_.TooltipConfig->FontName, "Serif");
  EXPECT_EQ(config_.TooltipConfig->FontSize, 12);
  EXPECT_TRUE(config_.TooltipConfig->FontBold);
  // Colours hold red in the low byte, so Red is 0x000000FF and pure blue is 0x00FF0000.
  EXPECT_EQ(config_.TooltipConfig->ForegroundColor, 0x000000FFu);
  // The section gives no background colour, yet a real one must be filled in.
  EXPECT_NE(config_.TooltipConfig->BackgroundColor, gfx::NoColour);
  // Loading through a second instance changes the result of the free function, which shows that
  // the flag belongs to the last load and not to one configuration.
  CSkinConfig other;
  ASSERT_TRUE(other.Load(Skin(kBlankGeneral, "New"), false));
  EXPECT_FALSE(tb::OldStyleTextFontSize());
}

TEST_F(SkinConfigTest, TransparentColourCutsTheShapeOfA24BitBackground) {
  const std::string png = WritePng("Shaped/bg.png", 4, 3, 0x00FF00FF);
  {
    // WritePng fills the picture with one colour, so it is read back to turn two of its magenta
    // pixels black before the skin loads it.
    imaging::Image image = imaging::Load(png);
    image.SetPixel(1, 0, 0);
    image.SetPixel(2, 2, 0);
    ASSERT_TRUE(imaging::Save(image, png, imaging::ImageFormat::kPng));
  }
  ASSERT_TRUE(config_.Load(Skin("[General]\nBackground=.\\bg.png\nTransparentColor=#FF00FF\n", "Shaped"), false));
  ASSERT_TRUE(config_.TransparencyRegion.has_value());
  // The region holds what stays visible: the black pixels at (1, 0) and (2, 2) are inside, the
  // magenta ones are cut away.
  EXPECT_TRUE(config_.TransparencyRegion->Contains(1, 0));
  EXPECT_TRUE(config_.TransparencyRegion->Contains(2, 2));
  EXPECT_FALSE(config_.TransparencyRegion->Contains(0, 0));
  EXPECT_FALSE(config_.TransparencyRegion->Contains(2, 0));
  EXPECT_EQ(config_.CopyTransparencyRegion(), config_.TransparencyRegion);
  EXPECT_FALSE(config_.BackgroundPicture.Image().SelectionIsValid());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SkinConfigTest, TransparentColourOnAnAlphaBackgroundWarnsAndTheAlphaSurvives) {
  WritePng("Glass/bg.png", 6, 4, 0x00FF00FF, 100);
  const std::string path = Skin(
      "[General]\nBackground=.\\bg.png\nTransparentColor=#FF00FF\n[Objects]\nNumRectangles=1\n"
      "[Rectangle 1]\nLeft=1\nTop=1\nWidth=3\nHeight=2\npenColor=White\n",
      "Glass");
  // The unusable transparent colour is a warning, not a failure: the load succeeds and only the
  // region is left out.
  ASSERT_TRUE(config_.Load(path, false));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"The supplied background is not 24 bpp, cannot make transparent!"});
  EXPECT_FALSE(config_.TransparencyRegion.has_value());
  Render(config_);
  const imaging::Image& out = config_.RenderedPicture.Image();
  ASSERT_TRUE(out.AlphaIsValid());
  EXPECT_EQ(out.GetAlpha(0, 0), 100);
  // The rectangle's white outline passes through (1, 1). Drawing replaces the colour there, but
  // the pixel must keep the background's alpha of 100.
  EXPECT_EQ(out.GetAlpha(1, 1), 100);
  EXPECT_EQ(out.GetPixel(1, 1), 0x00FFFFFFu);
  EXPECT_EQ(out.GetPixel(0, 0), 0x00FF00FFu);
  EXPECT_TRUE(config_.BackgroundPicture.Image().AlphaIsValid());
}

TEST_F(SkinConfigTest, ObjectAtFindsTheTopmostAsDrawn) {
  Music().tracks[1].image = WritePng("art.png", 2, 2, 0x000000FF);
  const std::string path = Skin(std::string("[General]\nBackgroundWidth=200\nBackgroundHeight=100\n") +
                                "[Objects]\nNumTexts=2\nNumThumbnails=1\nNumBorders=1\n"
                                "[Text 1]\nText=one\nLeft=0\nTop=0\nWidth=100\nHeight=50\n"
                                "[Text 2]\nText=two\nLeft=50\nTop=0\nWidth=100\nHeight=50\n"
                                "[Thumbnail 1]\nLeft=80\nTop=20\n"
                                "[Border 1]\nLeft=0\nTop=60\nWidth=20\nHeight=20\n");
  ASSERT_TRUE(config_.Load(path, false));
  const auto& texts = config_.Objects(SkinObjectType::kText);
  const auto thumbnail = config_.Objects(SkinObjectType::kThumbnail).at(0);
  // (60, 10) lies in both texts, which overlap from x = 50 to 100, and the second wins as it is
  // drawn later. (90, 30) lies in both texts and in the thumbnail, whose kind is drawn after
  // texts. (190, 95) hits nothing.
  const struct {
    gfx::Point p;
    std::shared_ptr<tb::CSkinObjectBase> expected;
  } cases[] = {
      {{10, 10}, texts.at(0)},     {{60, 10}, texts.at(1)},
      {{90, 30}, thumbnail},       {{5, 65}, config_.Objects(SkinObjectType::kBorder).at(0)},
      {{190, 95}, nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(config_.ObjectAt(c.p), c.expected) << c.p.x << "," << c.p.y;
}

// The objects sit in the box (10, 10)-(20, 20) of a grey popup and draw in
// colours other than black; the outline is the default black pen.
TEST_F(SkinConfigTest, DebugOutlinesOnlyTheActiveKinds) {
  WritePng("Dbg/bg.png", 30, 30, 0x00808080);
  WritePng("Dbg/pic.png", 10, 10, 0x00404040);
  const std::string keys = "Left=10\nTop=10\nWidth=10\nHeight=10\n";
  const struct {
    const char* section;
    const char* count;
    const char* extra;
    bool outlined;
  } cases[] = {
      {"Text 1", "NumTexts", "Text=<Name>\nForegroundColor=White\n", true},
      {"Image 1", "NumImages", "Image=.\\pic.png\n", false},
      {"Icon 1", "NumIcons", "Image=.\\pic.png\n", false},
      {"Border 1", "NumBorders", "", false},
      {"Rectangle 1", "NumRectangles", "penColor=Red\n", false},
      {"Line 1", "NumLines", "Right=20\nBottom=20\npenColor=Red\n", false},
      {"GradientFill 1", "NumGradientFills", "StartColor=Red\nStopColor=Red\n", false},
      {"Thumbnail 1", "NumThumbnails", "Type=0\n", false},
  };
  for (const auto& c : cases) {
    const std::string path = Skin(std::string("[General]\nDebug=True\nBackground=.\\bg.png\n[Objects]\n") + c.count +
                                      "=1\n[" + c.section + "]\n" + keys + c.extra,
                                  "Dbg");
    // The cases overwrite one Config.INI in quick succession, so the load is forced rather than
    // left to the modification time.
    ASSERT_TRUE(config_.Load(path, true)) << c.section;
    Render(config_);
    const imaging::Image& out = config_.RenderedPicture.Image();
    // Samples the middle of each side of the box. It is 10 wide from 10, so its last column and
    // row are 19, not 20. Requiring four black pixels keeps a single dark pixel from counting as
    // an outline.
    const bool outlined = out.GetPixel(10, 15) == 0 && out.GetPixel(15, 10) == 0 && out.GetPixel(19, 15) == 0 &&
                          out.GetPixel(15, 19) == 0;
    EXPECT_EQ(outlined, c.outlined) << c.section;
  }
}

TEST_F(SkinConfigTest, SetDebugWritesTheFlagBackAndTheNextLoadReadsIt) {
  const std::string path = Skin(kBlankGeneral);
  ASSERT_TRUE(config_.Load(path, false));
  EXPECT_FALSE(config_.Debug);
  config_.SetDebug(true);
  EXPECT_TRUE(config_.Debug);
  // The fallback is the opposite of the expected value, here and in the check for false below, so
  // a key missing from the file fails the test.
  EXPECT_TRUE(tb::CIni(path).GetBool("General", "Debug", false));
  config_.SetDebug(false);
  EXPECT_FALSE(tb::CIni(path).GetBool("General", "Debug", true));
  // With no skin loaded there is no INI path to write to, but the field itself must still change.
  CSkinConfig unloaded;
  unloaded.SetDebug(true);
  EXPECT_TRUE(unloaded.Debug);
}

TEST_F(SkinConfigTest, SaveToFileWritesEachRenderingAndReportsAFailure) {
  const std::string saved = dir_.Path().string() + "/Save/./out.jpg";
  ASSERT_TRUE(config_.Load(Skin(std::string(kBlankGeneral) + "SaveToFile=.\\out.jpg\n", "Save"), false));
  EXPECT_EQ(config_.SaveToFile, saved);
  Render(config_);
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_TRUE(Boxes().empty());

  // An absolute path is used as it stands. Its folder does not exist, so saving fails; the failure
  // shows up in Render, and the picture in memory must survive it.
  ASSERT_TRUE(config_.Load(Skin(std::string(kBlankGeneral) + "SaveToFile=/nowhere/at/all.jpg\n", "Fail"), false));
  Render(config_);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Could not save the image to the file '/nowhere/at/all.jpg'!"});
  EXPECT_TRUE(config_.RenderedPicture.IsValid());
}

TEST_F(SkinConfigTest, FreeingThumbnailsFetchesTheNewTracksArt) {
  Music().tracks[1].image = WritePng("red.png", 2, 2, 0x000000FF);
  Music().tracks[2].image = WritePng("blue.png", 2, 2, 0x00FF0000);
  // The border is switched off so that (5, 5) shows the art itself, a single colour per track even
  // after the 2 by 2 picture is enlarged.
  ASSERT_TRUE(config_.Load(Skin("[General]\nBackgroundWidth=64\nBackgroundHeight=64\n[Objects]\nNumThumbnails=1\n"
                                "[Thumbnail 1]\nBorder=False\n"),
                           false));
  Render(config_);
  EXPECT_EQ(config_.RenderedPicture.Image().GetPixel(5, 5), 0x000000FFu);
  Music().playlistPosition = 2;
  Render(config_);
  // The thumbnail keeps the picture it fetched first, so a track change alone still shows red;
  // blue appears only once FreeThumbnailImages has dropped it and Render fetches again.
  EXPECT_EQ(config_.RenderedPicture.Image().GetPixel(5, 5), 0x000000FFu);
  config_.FreeThumbnailImages();
  Render(config_);
  EXPECT_EQ(config_.RenderedPicture.Image().GetPixel(5, 5), 0x00FF0000u);
}

}  // namespace
