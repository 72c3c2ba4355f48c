/*
 * Runs the render tool inside the test process and checks its exit status, its two output streams
 * and the picture it writes. The tests go through one helper that hands an argument list to the
 * tool and keeps all three results. Status 0 stands for success, 1 for a skin that cannot be
 * loaded or has errors, 2 for a bad command line or library, and a picture that cannot be written
 * has its own. Inputs are skins and the example library of the source tree, or small skins written
 * to a temporary folder.
 */
#include "RenderTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "RenderOptions.h"
#include "platform/imaging/Codec.h"
#include "support/TempDir.h"

namespace {

const std::string kSource = TB_SOURCE_DIR;
// Uses kSource, so it has to stay below it: these globals are initialised from top to bottom.
const std::string kLibrary = kSource + "/examples/library.ini";

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

ToolRun RenderTool(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = render::RunRenderTool(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(RenderTool, WritesThePictureAndListsTheObjects) {
  const testsupport::TempDir dir;
  const std::string png = (dir.Path() / "out.png").string();
  const ToolRun run = RenderTool({kSource + "/skins/Adaptive/Config.INI", "--library", kLibrary, "--out", png,
                              "--objects", "--bench", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // More lines follow the size, so only the start is compared; the bench line is looked for
  // without its time, which differs from run to run.
  EXPECT_TRUE(run.out.starts_with("size 360x120\n")) << run.out;
  EXPECT_NE(run.out.find("text\tText 1\t96,14,330,34\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("thumbnail\tThumbnail 1\t16,16,80,80\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("render median "), std::string::npos);
  const imaging::Image image = imaging::Load(png);
  EXPECT_EQ(image.Width(), 360);
  EXPECT_EQ(image.Height(), 120);
}

TEST(RenderTool, ExpandsATemplate) {
  const ToolRun run = RenderTool({"--expand", "<Artist> - <Name> (<Application.Version>)", "--library", kLibrary});
  EXPECT_EQ(run.status, 0) << run.err;
  // Tokens are replaced by fields of the library, the text between them is kept, and a line end is
  // added.
  EXPECT_EQ(run.out, "Harbour Lights - Morning Ferry (12.0.384)\n");
}

TEST(RenderTool, ExitStatusesAndMessagesOnStderr) {
  const testsupport::TempDir dir;
  // The INI file exists but names a missing picture, so loading gets as far as the background. The
  // expected message shows the backslash turned into a slash and the path placed behind the skin
  // folder.
  const std::string broken = dir.Write("Broken/Config.INI", "[General]\nBackground=.\\none.png\n").string();
  // Messages about a skin come without the tool's name; usage errors carry it and go on with the
  // usage text. Only the start of stderr is compared, so the rest of that text may change.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{dir.Path().string() + "/Broken", "--library", kLibrary}, 1,
       "The background filename '" + dir.Path().string() + "/Broken/./none.png' referenced in '" + broken +
           "' does not exist!\n"},
      {{dir.Path().string() + "/Nowhere", "--library", kLibrary}, 1,
       "The configuration INI file '" + dir.Path().string() + "/Nowhere' does not exist!\n"},
      {{}, 2,
       "tunebeacon-render: a skin is required\nusage: tunebeacon-render SKIN [--library FILE] [--out FILE.png]"},
      {{"skin", "--out", "skin.jpg"}, 2, "tunebeacon-render: --out needs a file name ending in .png\nusage: "},
  };
  for (const auto& c : cases) {
    const ToolRun run = RenderTool(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0];
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
  }
  const ToolRun noLibrary = RenderTool({"skin", "--library", dir.Path().string() + "/none.ini"});
  // A library that cannot be read ends like a usage error, with status 2 and the tool's name, and
  // leaves stdout empty.
  EXPECT_EQ(noLibrary.status, 2);
  EXPECT_TRUE(noLibrary.err.starts_with("tunebeacon-render: ")) << noLibrary.err;
  EXPECT_EQ(noLibrary.out, "");
}

// The broken-skin fixture holds one mistake of each kind the checker finds:
// each is printed on its own line as FILE:LINE: level: message, and the
// errors make the exit status 1.
TEST(RenderToolCheck, PrintsEveryProblemOfABrokenSkinWithItsLine) {
  const std::string ini = kSource + "/tests/data/skins/broken/Config.INI";
  const std::vector<std::string> expected = {
      ":6: warning: TimeToShow=2147483647 is outside 0 to 5000 (read as 5000)",
      ":7: warning: Blend: 'On' is not a boolean word (read as False)",
      ":8: error: PlaySound '.\\missing.wav' does not exist",
      ":9: error: unknown key Postion in [General] (did you mean Position?)",
      ":12: warning: section [Text 2] is missing: no text is made for it",
      ":14: warning: NumLines=5000 is above the limit of 1000 line sections: 1000 are read",
      ":14: warning: sections [Line 1] to [Line 1000] are missing: read with every key at its default",
      ":19: error: Text: unknown token '<Nmae>' (did you mean '<Name>'?)",
      ":20: warning: font 'Zzyzx Nonesuch Grotesk' is not installed: '",
      ":21: error: ForegroundColor: 'grey' is not a colour name (read as black)",
      ":22: error: Left: '12px' is not an integer (read as 12)",
      ":24: warning: unknown section [Txt 2] (did you mean [Text 2]?)",
      ":28: error: Image '.\\gone.png' does not exist",
      ":31: error: Image '.\\junk.png' does not decode: unknown format",
      ":32: error: ToolTip: unknown token '<Albun>' (did you mean '<Album>'?)",
      ":34: warning: [Rectangle 1] reaches outside the 200 x 80 background: it draws at (150, 0) to (250, 80)",
      ":37: error: unknown key penColour in [Rectangle 1] (did you mean penColor?)",
      ":39: warning: [HotSpot 1] has an empty box (0, 0) to (0, 0): it draws nothing",
      ":40: error: Action: unknown action 'playback.toggle' (did you mean '",
  };
  const ToolRun run = RenderTool({"--check", kSource + "/tests/data/skins/broken"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");
  std::istringstream lines(run.out);
  std::vector<std::string> printed;
  for (std::string line; std::getline(lines, line);) printed.push_back(line);
  // Stops before the loop below, which indexes both lists by the length of one.
  ASSERT_EQ(printed.size(), expected.size()) << run.out;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    EXPECT_TRUE(printed[i].starts_with(ini + expected[i])) << printed[i];
  }
}

TEST(RenderToolCheck, WarningsAloneKeepStatusZeroAndFieldsComeFromTheLibrary) {
  const testsupport::TempDir dir;
  dir.Write("Skin/Config.INI",
            "[General]\nBackgroundWidth=40\nBackgroundHeight=20\nBlend=On\n"
            "[Objects]\nNumTexts=1\n[Text 1]\nText=<\"Genre\"> <\"Moood\">\nFontName=DejaVu Sans\n");
  const std::string skin = dir.Path().string() + "/Skin";
  // Without a library there is nothing to check the quoted field names against, so Moood passes
  // and the status stays 0.
  const ToolRun alone = RenderTool({"--check", skin});
  EXPECT_EQ(alone.status, 0) << alone.out;
  EXPECT_NE(alone.out.find(":4: warning: Blend"), std::string::npos) << alone.out;
  const ToolRun withLibrary = RenderTool({"--check", skin, "--library", kLibrary});
  EXPECT_EQ(withLibrary.status, 1) << withLibrary.out;
  EXPECT_NE(withLibrary.out.find(":8: error: Text: the library's host has no field 'Moood'"), std::string::npos)
      << withLibrary.out;
  EXPECT_EQ(withLibrary.out.find("Genre"), std::string::npos) << withLibrary.out;
}

class BundledSkinCheck : public ::testing::TestWithParam<std::string> {};

TEST_P(BundledSkinCheck, IsQuiet) {
  // The vector type is written out because a loop range cannot be deduced from nested braces
  // alone.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--check", kSource + "/skins/" + GetParam()},
        std::vector<std::string>{"--check", kSource + "/skins/" + GetParam(), "--library", kLibrary}}) {
    const ToolRun run = RenderTool(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
  }
}

std::vector<std::string> BundledSkins() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kSource + "/skins")) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no fixed order; sorting keeps the order of the tests stable.
  std::sort(names.begin(), names.end());
  return names;
}

// The folder name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores, so a bundled skin's folder has to keep to those. The list is read at registration,
// before the first test runs.
INSTANTIATE_TEST_SUITE_P(Skins, BundledSkinCheck, ::testing::ValuesIn(BundledSkins()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

TEST(RenderTool, HelpVersionAndTheInstalledExampleLibrary) {
  const ToolRun help = RenderTool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, render::RenderUsage());
  EXPECT_EQ(help.err, "");

  const ToolRun version = RenderTool({"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with position 0 can match only at the start. The version macro has to be a string
  // literal to join its neighbours.
  EXPECT_EQ(version.out.rfind("Tune Beacon\nVersion " TB_PROJECT_VERSION "\nCopyright", 0), 0U) << version.out;
  EXPECT_NE(version.out.find("\nNot connected to a host\nSettings file: "), std::string::npos) << version.out;

  // Without --library the tool reads the example library installed beside
  // it; the build tree holds a copy in the same place.
  const ToolRun plain = RenderTool({kSource + "/skins/Adaptive"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, "size 360x120\n");
}

TEST(RenderTool, APictureThatCannotBeWrittenHasAStatusOfItsOwn) {
  const testsupport::TempDir dir;
  // The parent folder does not exist and the tool does not create it, which makes the write fail.
  const std::string png = (dir.Path() / "missing" / "out.png").string();
  const ToolRun run = RenderTool({kSource + "/skins/Adaptive", "--library", kLibrary, "--out", png});
  EXPECT_EQ(run.status, render::kExitNotWritten);
  EXPECT_EQ(run.err, "tunebeacon-render: could not write " + png + "\n");
  EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(RenderTool, AShapedSkinIsTransparentOutsideItsShape) {
  const testsupport::TempDir dir;
  const std::string png = (dir.Path() / "out.png").string();
  const ToolRun run = RenderTool({kSource + "/skins/Capsule", "--library", kLibrary, "--out", png});
  ASSERT_EQ(run.status, 0) << run.err;
  const imaging::Image image = imaging::Load(png);
  // Alpha is read only once the picture is known to have it. The corner lies outside the shape and
  // the centre inside, hence 0 and 255.
  ASSERT_TRUE(image.AlphaIsValid());
  EXPECT_EQ(image.GetAlpha(0, 0), 0);
  EXPECT_EQ(image.GetAlpha(image.Width() / 2, image.Height() / 2), 255);
}

}  // namespace
