/*
 * Tests the skin checker, which reads a skin's ini file and reports each problem with its line,
 * level and, where it can, a likely spelling. The first tests take its parts one at a time:
 * nearest-name search, single values and template tokens. The rest write a whole skin folder and
 * run the full check, once on a sound skin and then on a table of skins with a known problem. A
 * further test loads a skin the ordinary way and expects the same findings on standard error, but
 * only with debugging switched on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SkinFixture.h"
#include "settings/ProfileText.h"
#include "skins/CSkinConfig.h"
#include "skins/NearestName.h"
#include "skins/SkinCheck.h"
#include "skins/SkinValueCheck.h"
#include "skins/TemplateCheck.h"
#include "support/TempDir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using tb::SkinProblemLevel;

TEST(NearestName, SmallestEditDistanceWithoutCase) {
  // The result is spelled as in this list, not as in the question: "foregroundcolour" is one
  // deletion away from ForegroundColor. With no candidates at all the answer is empty.
  const std::vector<std::string_view> keys{"ForegroundColor", "FontName", "FontSize", "Text"};
  EXPECT_EQ(tb::NearestName("foregroundcolour", keys), "ForegroundColor");
  EXPECT_EQ(tb::NearestName("FontSzie", keys), "FontSize");
  EXPECT_EQ(tb::NearestName("Txt", keys), "Text");
  EXPECT_EQ(tb::NearestName("x", {}), "");
}

TEST(CheckSkinValue, ParsesAsTheReadersDoAndSaysWhatTheyRead) {
  // The third field is the default for an absent key, and a bad value does not fall back to it:
  // 'fast' reads as 0 although the rate's default is 0.75, and 'grey' reads as black although the
  // colour's is Red.
  const tb::SkinKey integer{"Left", tb::SkinKeyType::kInteger, "0", false, tb::kCoordinateRange};
  const tb::SkinKey time{"TimeToShow", tb::SkinKeyType::kInteger, "750", false, tb::kAnimationTimeRange};
  const tb::SkinKey rate{"TimeAdjustRate", tb::SkinKeyType::kNumber, "0.75", false, tb::kTimeAdjustRateRange};
  const tb::SkinKey flag{"Blend", tb::SkinKeyType::kBoolean, "False"};
  const tb::SkinKey colour{"penColor", tb::SkinKeyType::kColour, "Red"};
  const tb::SkinKey text{"Text", tb::SkinKeyType::kTemplate, ""};
  const tb::SkinKey action{"Action", tb::SkinKeyType::kAction, "", true};
  // Text that does not parse as a number or colour is an error, while a number outside its range
  // is only a warning and is moved to the nearest bound. An unknown boolean word is a warning too.
  // -99999999999 does not fit in 32 bits and must still end at the lower bound instead of wrapping
  // to some other value. An empty value is no problem for any reader tried here.
  const struct {
    const tb::SkinKey* key;
    const char* value;
    const char* message;  // empty: no problem
    SkinProblemLevel level;
  } cases[] = {
      {&integer, "-12", "", SkinProblemLevel::kError},
      {&integer, "12px", "Left: '12px' is not an integer (read as 12)", SkinProblemLevel::kError},
      {&integer, "x", "Left: 'x' is not an integer (read as 0)", SkinProblemLevel::kError},
      {&integer, "2147483647", "Left=2147483647 is outside -268435456 to 268435456 (read as 268435456)",
       SkinProblemLevel::kWarning},
      {&integer, "-99999999999", "Left=-99999999999 is outside -268435456 to 268435456 (read as -268435456)",
       SkinProblemLevel::kWarning},
      {&time, "9000", "TimeToShow=9000 is outside 0 to 5000 (read as 5000)", SkinProblemLevel::kWarning},
      {&rate, "1.5", "", SkinProblemLevel::kError},
      {&rate, "+0.5", "", SkinProblemLevel::kError},
      {&rate, "fast", "TimeAdjustRate: 'fast' is not a number (read as 0.000000)", SkinProblemLevel::kError},
      {&rate, "nan", "TimeAdjustRate: 'nan' is not a number (read as 0.000000)", SkinProblemLevel::kError},
      {&rate, "7", "TimeAdjustRate=7 is outside 0 to 2 (read as 2.000000)", SkinProblemLevel::kWarning},
      {&flag, "Yes", "", SkinProblemLevel::kError},
      {&flag, "0", "", SkinProblemLevel::kError},
      {&flag, "On", "Blend: 'On' is not a boolean word (read as False)", SkinProblemLevel::kWarning},
      {&colour, "COLOR_WINDOW", "", SkinProblemLevel::kError},
      {&colour, "grey", "penColor: 'grey' is not a colour name (read as black)", SkinProblemLevel::kError},
      {&colour, "#12345", "penColor: '#12345' is not a colour (read as no colour)", SkinProblemLevel::kError},
      {&colour, "12px", "penColor: '12px' is not a colour (read as 12)", SkinProblemLevel::kError},
      {&text, "anything <at> all", "", SkinProblemLevel::kError},
      {&action, "Mixer.Mute.Toggle", "", SkinProblemLevel::kError},
      {&action, "playback.nxt", "Action: unknown action 'playback.nxt' (did you mean 'playback.next'?): a click closes the popup",
       SkinProblemLevel::kError},
      {&integer, "", "", SkinProblemLevel::kError},
  };
  for (const auto& c : cases) {
    const auto problem = tb::CheckSkinValue(*c.key, c.value);
    if (*c.message == '\0') {
      // The streamed text is evaluated only when the check fails, and then problem does hold a
      // message. The level in such a row is a filler that is never compared.
      EXPECT_FALSE(problem) << c.value << ": " << problem->message;
      continue;
    }
    // Ends the test when nothing was reported, since the lines below dereference the result.
    ASSERT_TRUE(problem) << c.value;
    EXPECT_EQ(problem->message, c.message);
    EXPECT_EQ(problem->level, c.level) << c.value;
  }
}

TEST(CheckTemplateTokens, UnknownTokensAndFieldsTheHostLacks) {
  const tb::FieldNames fields{"Name", "Artist", "Composer"};
  // Plain tokens are checked with or without a field list, whereas quoted names are looked up only
  // when the host's fields are known, so "Anything" passes without them. A next. or Previous.
  // prefix is taken off before the lookup. Escapes are decoded first, so \x3c opens a token like a
  // typed bracket. Text such as "a < b" or "<3" is not taken for a token.
  const struct {
    const char* templ;
    bool withFields;
    std::vector<std::string> problems;
  } cases[] = {
      {"<Name> - <ARTIST> <playback.position> <Playlist.Total> <red> <Application.Version>", true, {}},
      {"<Nmae> by <Artst>", false,
       {"unknown token '<Nmae>' (did you mean '<Name>'?)", "unknown token '<Artst>' (did you mean '<Artist>'?)"}},
      {"a < b and c <> d, <3 and <not a token>", false, {}},
      {"\\x3cNmae>", false, {"unknown token '<Nmae>' (did you mean '<Name>'?)"}},
      {"<\"Composer\"> <\"next.composer\"> <\"Previous.Name\">", true, {}},
      {"<\"Composr\">", true, {"the library's host has no field 'Composr' (did you mean 'Composer'?)"}},
      {"<\"next.Mood\">", true, {"the library's host has no field 'Mood' (did you mean 'Name'?)"}},
      {"<\"Anything\">", false, {}},
  };
  for (const auto& c : cases) {
    // A null list means that the host's fields are not known, which is different from a host with
    // no fields.
    EXPECT_EQ(tb::CheckTemplateTokens(c.templ, c.withFields ? &fields : nullptr), c.problems) << c.templ;
  }
}

// A 120 x 70 skin folder with a background, an alpha background, a 16 x 16
// picture, the same picture cut short, 64 x 64 album art and a file that is
// no picture.
class SkinCheckTest : public skinstest::SkinFixture {
 protected:
  // Runs before each test, so every skin text can name these pictures. The backgrounds are 120 x
  // 70, and that is the popup size the edge cases are reckoned against.
  SkinCheckTest() {
    WritePng("skin/back.png", 120, 70, 0x00406080);
    WritePng("skin/alpha.png", 120, 70, 0x00406080, 200);
    WritePng("skin/pic.png", 16, 16, 0x000000FF);
    WritePng("skin/art.png", 64, 64, 0x0000FF00);
    Write("skin/junk.png", "this is not a picture");
    // Needs pic.png to exist already. The first 60 bytes keep the start of a PNG file, so the
    // decoder recognises the format and fails on the missing rest, unlike junk.png, which it does
    // not recognise at all.
    Write("skin/cut.png", testsupport::ReadFile(dir_.Path() / "skin/pic.png").substr(0, 60));
  }

  // Each problem as "LINE: error: message".
  std::vector<std::string> Check(std::string_view ini) {
    // Written into the skin folder itself, because paths such as .\back.png are relative to the
    // ini file.
    const std::string path = Write("skin/Config.INI", ini);
    std::vector<std::string> out;
    // With an empty file name the formatted text begins with a colon, which substr(1) drops.
    for (const tb::SkinProblem& problem : tb::CheckSkin(path)) out.push_back(tb::FormatSkinProblem("", problem).substr(1));
    return out;
  }
};

// Everything here has to fit into 120 x 70. The text is 120 - 70 - 4 = 46 wide and ends at 116,
// the art ends at 66, and the picture and the hot spot both end at (116, 66). The rectangle's zero
// sizes make it exactly as large as the background. The font is named because the default one is
// reported where it is not installed.
constexpr std::string_view kSoundSkin =
    "[General]\nBackground=.\\back.png\nTimeToShow=500\nBlend=True\n"
    "[Objects]\nNumTexts=1\nNumThumbnails=1\nNumLines=1\nNumHotSpots=1\nNumRectangles=1\nNumImages=1\n"
    "[Text 1]\nText=<Name>\nLeft=70\nTop=4\nWidth=-4\nHeight=16\n"
    "FontName=DejaVu Sans\nForegroundColor=#E0E0E0\n"
    "[Thumbnail 1]\nLeft=2\nTop=2\nMissingImage=.\\art.png\n"
    "[Line 1]\nLeft=70\nTop=30\nRight=110\nBottom=30\npenColor=Silver\n"
    "[Rectangle 1]\nLeft=0\nTop=0\nWidth=0\nHeight=0\n"
    "[Image 1]\nImage=.\\pic.png\nLeft=100\nTop=50\n"
    "[HotSpot 1]\nAction=Playback.Next\nNormalImage=.\\pic.png\nLeft=100\nTop=50\n";

TEST_F(SkinCheckTest, ASoundSkinHasNoProblem) { EXPECT_THAT(Check(kSoundSkin), IsEmpty()); }

// The plug-in's own load stays quiet about what the checker finds, and
// traces the same lines with TUNEBEACON_DEBUG set.
TEST_F(SkinCheckTest, LoadingTracesTheProblemsOnlyWhenDebugging) {
  const std::string path =
      Write("skin/Config.INI", "[General]\nBackground=.\\back.png\nBlend=On\n[Objects]\nNumBorders=1\n"
                               "[Border 1]\nLeft=12px\n");
  // The expected lines come from the checker itself, so this test compares the two routes and does
  // not fix the wording. The two problems are the boolean word On and the 12px coordinate.
  std::vector<std::string> expected;
  for (const tb::SkinProblem& problem : tb::CheckSkin(path)) {
    expected.push_back("tunebeacon: " + tb::FormatSkinProblem(path, problem) + "\n");
  }
  // Guards the two indexed reads below.
  ASSERT_EQ(expected.size(), 2u);
  for (const bool debugging : {false, true}) {
    // Set before the load, which is when the problems are traced.
    if (debugging) {
      ::setenv("TUNEBEACON_DEBUG", "1", 1);
    } else {
      ::unsetenv("TUNEBEACON_DEBUG");
    }
    tb::CSkinConfig config;
    ::testing::internal::CaptureStderr();
    // Neither problem prevents loading: the values are read as False and 12.
    EXPECT_TRUE(config.Load(path, true));
    // The capture is ended and the variable removed before the comparison, so the tests that
    // follow start without it.
    const std::string traced = ::testing::internal::GetCapturedStderr();
    ::unsetenv("TUNEBEACON_DEBUG");
    EXPECT_EQ(traced, debugging ? expected[0] + expected[1] : "");
    // No message box appears in either mode; the trace is the only outlet.
    EXPECT_THAT(Boxes(), IsEmpty());
  }
}

TEST_F(SkinCheckTest, TheKeysOfARepeatedSectionGoUnreported) {
  EXPECT_THAT(Check("[General]\nBackground=.\\back.png\nBlend=True\n[General]\nBlend=False\nTimeToSho=3\n"),
              ElementsAre("4: warning: section [General] appears again (first on line 1): its keys are ignored"));
}

TEST_F(SkinCheckTest, AFileSavedAsUtf16IsReadWithItsLines) {
  const std::string path = Write(
      "skin/Config.INI",
      tb::EncodeProfileText("[General]\r\nBackground=.\\back.png\r\nBlend=On\r\n", tb::TextEncoding::kUtf16Le));
  std::vector<std::string> found;
  for (const tb::SkinProblem& problem : tb::CheckSkin(path)) found.push_back(tb::FormatSkinProblem("", problem));
  EXPECT_THAT(found, ElementsAre(":3: warning: Blend: 'On' is not a boolean word (read as False)"));
}

TEST_F(SkinCheckTest, AMissingFileIsOneError) {
  const auto problems = tb::CheckSkin(dir_.Path().string() + "/none/Config.INI");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 0);
  EXPECT_TRUE(tb::HasErrors(problems));
}

struct BrokenSkinCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* ini;
  // "LINE: level: " and a part of the message.
  const char* expected;
};

#define BACK "[General]\nBackground=.\\back.png\n"
// A problem is placed where it can be mended: an absent section on the line of its count key, an
// empty or overhanging box on its section heading, a bad value on its own line. Boxes include the
// frame: art at (1, 2) with a border grows by two pixels each way, from (-1, 0) to (67, 68), and
// only the -1 is outside. A left of 130 leaves 120 - 130 = -10, hence an empty box. The
// background's 0x00406080 is #806040 in ini text, as the byte order is reversed.
const BrokenSkinCase kBrokenSkins[] = {
    {"MissingBackground", "[General]\nBackground=.\\gone.png\n", "2: error: Background '"},
    {"UndecodableBackground", "[General]\nBackground=.\\junk.png\n", "2: error: Background"},
    {"UndecodableBackgroundReason", "[General]\nBackground=.\\junk.png\n", "does not decode: not a PNG file; the skin does not load"},
    {"AutomaticBackgroundWithoutHeight", "[General]\nBackgroundWidth=120\n", "1: error: no Background"},
    {"TransparentColourOnAlphaBackground", "[General]\nBackground=.\\alpha.png\nTransparentColor=#FF00FF\n",
     "3: warning: TransparentColor needs a 24-bit background"},
    {"TransparentColourNotInBackground", BACK "TransparentColor=#FF00FF\n",
     "3: warning: no pixel of the background"},
    {"TransparentColourEverywhere", BACK "TransparentColor=#806040\n",
     "3: warning: every pixel of the background has the TransparentColor"},
    {"MissingNumberedSection", BACK "[Objects]\nNumTexts=2\n[Text 1]\nText=a\nFontName=DejaVu Sans\n",
     "4: warning: section [Text 2] is missing: no text is made for it"},
    {"MissingShapeSection", BACK "[Objects]\nNumBorders=1\n",
     "4: warning: section [Border 1] is missing: read with every key at its default"},
    {"TextWithoutText", BACK "[Objects]\nNumTexts=1\n[Text 1]\nFontName=DejaVu Sans\n",
     "5: error: section [Text 1] has no Text"},
    {"MissingObjectPicture", BACK "[Objects]\nNumImages=1\n[Image 1]\nImage=.\\gone.png\n",
     "6: error: Image '"},
    {"UndecodableMissingArt", BACK "[Objects]\nNumThumbnails=1\n[Thumbnail 1]\nMissingImage=.\\junk.png\n",
     "6: error: MissingImage '"},
    {"UndecodableMissingArtReason", BACK "[Objects]\nNumThumbnails=1\n[Thumbnail 1]\nMissingImage=.\\junk.png\n",
     "junk.png' does not decode: unknown format"},
    {"FontNotInstalled", BACK "[Objects]\nNumTexts=1\n[Text 1]\nText=a\nFontName=Zzyzx Nonesuch Grotesk\n",
     "7: warning: font 'Zzyzx Nonesuch Grotesk' is not installed: '"},
    {"DefaultFontNotInstalled", BACK "[Objects]\nNumTexts=1\n[Text 1]\nText=a\n",
     "5: warning: font 'Tahoma' is not installed"},
    {"BadColour", BACK "[Objects]\nNumRectangles=1\n[Rectangle 1]\npenColor=#12345\n",
     "6: error: penColor: '#12345' is not a colour"},
    {"Grey", BACK "[Objects]\nNumRectangles=1\n[Rectangle 1]\npenColor=grey\n",
     "6: error: penColor: 'grey' is not a colour name (read as black)"},
    {"TextOffThePopup", BACK "[Objects]\nNumTexts=1\n[Text 1]\nText=a\nLeft=130\nFontName=DejaVu Sans\n",
     "5: warning: [Text 1] has an empty box"},
    {"TextPastTheEdge",
     BACK "[Objects]\nNumTexts=1\n[Text 1]\nText=a\nLeft=100\nWidth=50\nFontName=DejaVu Sans\n",
     "5: warning: [Text 1] reaches outside the 120 x 70 background: it draws at (100, 0) to (150, 70)"},
    {"BoxPastTheEdge", BACK "[Objects]\nNumGradientFills=1\n[GradientFill 1]\nLeft=10\nWidth=200\n",
     "5: warning: [GradientFill 1] reaches outside"},
    {"ArtPastTheEdge", BACK "[Objects]\nNumThumbnails=1\n[Thumbnail 1]\nLeft=60\nTop=0\n",
     "5: warning: [Thumbnail 1] reaches outside the 120 x 70 background: it draws at (60, 0) to (124, 64)"},
    {"FramedArtPastTheEdge", BACK "[Objects]\nNumThumbnails=1\n[Thumbnail 1]\nLeft=1\nTop=2\nBorderStyle=10\n",
     "it draws at (-1, 0) to (67, 68)"},
    {"ImagePastTheEdge", BACK "[Objects]\nNumImages=1\n[Image 1]\nImage=.\\pic.png\nLeft=110\nTop=60\n",
     "5: warning: [Image 1] reaches outside the 120 x 70 background: it draws at (110, 60) to (126, 76)"},
    {"LinePastTheEdge", BACK "[Objects]\nNumLines=1\n[Line 1]\nLeft=10\nTop=5\nRight=200\nBottom=5\n",
     "5: warning: [Line 1] reaches outside"},
    {"MissingTooltipSection", BACK "UseOwnTooltipConfig=True\n",
     "3: warning: UseOwnTooltipConfig is set but the file has no [TooltipConfig]"},
    {"UnusedTooltipSection", BACK "[TooltipConfig]\nFontName=DejaVu Sans\n",
     "3: warning: [TooltipConfig] is read only with UseOwnTooltipConfig=True"},
    {"MisspeltKey", BACK "[Objects]\nNumTexts=1\n[Text 1]\nText=a\nFontName=DejaVu Sans\nForegroundColour=Red\n",
     "8: error: unknown key ForegroundColour in [Text 1] (did you mean ForegroundColor?)"},
    {"MisspeltGeneralKey", BACK "TimeToSho=10\n", "3: error: unknown key TimeToSho in [General] (did you mean TimeToShow?)"},
    {"MisspeltCountKey", BACK "[Objects]\nNumText=1\n",
     "4: error: unknown key NumText in [Objects] (did you mean NumTexts?)"},
    {"MisspeltSection", BACK "[Objects]\nNumTexts=1\n[Txt 1]\nText=a\n",
     "5: warning: unknown section [Txt 1] (did you mean [Text 1]?)"},
    {"SectionBeyondTheCount", BACK "[Objects]\nNumBorders=1\n[Border 1]\n[Border 2]\n",
     "6: warning: section [Border 2] is not read: NumBorders is 1"},
    {"UnknownToken", BACK "[Objects]\nNumTexts=1\n[Text 1]\nText=<Nmae>\nFontName=DejaVu Sans\n",
     "6: error: Text: unknown token '<Nmae>' (did you mean '<Name>'?)"},
    {"UnknownTokenInATooltip",
     BACK "[Objects]\nNumImages=1\n[Image 1]\nImage=.\\pic.png\nToolTip=<Albun>\n",
     "7: error: ToolTip: unknown token '<Albun>' (did you mean '<Album>'?)"},
    {"UnknownTokenInThePlaylistLabels", BACK "PopupPlaylistTokens=<Nmae>\n",
     "3: error: PopupPlaylistTokens: unknown token"},
    {"IntegerWithUnits", BACK "[Objects]\nNumBorders=1\n[Border 1]\nLeft=12px\n",
     "6: error: Left: '12px' is not an integer (read as 12)"},
    {"MissingRun", BACK "[Objects]\nNumLines=3\n[Line 2]\n",
     "4: warning: section [Line 1] is missing: read with every key at its default"},
    {"MissingRunOfThree", BACK "[Objects]\nNumTexts=4\n[Text 1]\nText=a\nFontName=DejaVu Sans\n",
     "4: warning: sections [Text 2] to [Text 4] are missing: no text is made for them"},
    {"CountAboveTheLimit", BACK "[Objects]\nNumLines=2147483647\n",
     "4: warning: NumLines=2147483647 is above the limit of 1000 line sections: 1000 are read"},
    {"AnimationTooLong", BACK "TimeToShow=2147483647\n",
     "3: warning: TimeToShow=2147483647 is outside 0 to 5000 (read as 5000)"},
    {"HugeCoordinate", BACK "[Objects]\nNumBorders=1\n[Border 1]\nLeft=2147483647\n",
     "6: warning: Left=2147483647 is outside"},
    {"BooleanWord", BACK "Blend=On\n", "3: warning: Blend: 'On' is not a boolean word (read as False)"},
    {"RepeatedKey", BACK "Blend=True\nblend=False\n",
     "4: warning: key blend appears again in [General] (first on line 3): this one is ignored"},
    {"RepeatedSection", BACK "[general]\nBlend=True\n",
     "3: warning: section [general] appears again (first on line 1): its keys are ignored"},
    {"KeyBeforeAnySection", "Blend=True\n" BACK, "1: warning: key Blend stands before any section"},
    {"MissingSound", BACK "PlaySound=.\\gone.wav\n", "3: error: PlaySound '"},
    {"TruncatedPicture", BACK "[Objects]\nNumImages=1\n[Image 1]\nImage=.\\cut.png\n",
     "6: error: Image '.\\cut.png' does not decode: PNG truncated"},
    {"UnknownAction", BACK "[Objects]\nNumHotSpots=1\n[HotSpot 1]\nAction=Playback.Toggle\nNormalImage=.\\pic.png\n",
     "6: error: Action: unknown action 'Playback.Toggle' (did you mean '"},
    {"HotSpotWithoutAction", BACK "[Objects]\nNumHotSpots=1\n[HotSpot 1]\nNormalImage=.\\pic.png\n",
     "5: error: section [HotSpot 1] has no Action: it makes no hot spot"},
    {"MisspeltHotSpotKey", BACK "[Objects]\nNumHotSpots=1\n[HotSpot 1]\nAction=popup.close\nNormalImg=.\\pic.png\n",
     "7: error: unknown key NormalImg in [HotSpot 1] (did you mean NormalImage?)"},
    {"MissingHoverPicture",
     BACK "[Objects]\nNumHotSpots=1\n[HotSpot 1]\nAction=popup.close\nNormalImage=.\\pic.png\nHoverImage=.\\gone.png\n",
     "8: error: HoverImage '.\\gone.png' does not exist"},
    {"HotSpotPastTheEdge", BACK "[Objects]\nNumHotSpots=1\n[HotSpot 1]\nAction=popup.close\nNormalImage=.\\pic.png\nLeft=110\n",
     "5: warning: [HotSpot 1] reaches outside the 120 x 70 background: it draws at (110, 0) to (126, 16)"},
};
#undef BACK

// Inherits the prepared folder, which is built afresh for each case, so no case sees another's ini
// file.
class BrokenSkin : public SkinCheckTest, public ::testing::WithParamInterface<BrokenSkinCase> {};

TEST_P(BrokenSkin, IsReportedOnItsLine) {
  EXPECT_THAT(Check(GetParam().ini), ::testing::Contains(HasSubstr(GetParam().expected)));
}

// Names each test after its case instead of a running number, so inserting a case does not rename
// the later ones.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSkin, ::testing::ValuesIn(kBrokenSkins),
                         [](const ::testing::TestParamInfo<BrokenSkinCase>& param) { return param.param.name; });

}  // namespace
