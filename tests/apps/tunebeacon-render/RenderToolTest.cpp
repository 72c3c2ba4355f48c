#include "RenderTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "RenderOptions.h"
#include "platform/imaging/Codec.h"
#include "support/TempDir.h"

namespace {

const std::string kSource = TB_SOURCE_DIR;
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
  EXPECT_EQ(run.out, "Harbour Lights - Morning Ferry (12.0.384)\n");
}

TEST(RenderTool, ExitStatusesAndMessagesOnStderr) {
  const testsupport::TempDir dir;
  const std::string broken = dir.Write("Broken/Config.INI", "[General]\nBackground=.\\none.png\n").string();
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
  EXPECT_EQ(noLibrary.status, 2);
  EXPECT_TRUE(noLibrary.err.starts_with("tunebeacon-render: ")) << noLibrary.err;
  EXPECT_EQ(noLibrary.out, "");
}

TEST(RenderTool, HelpVersionAndTheInstalledExampleLibrary) {
  const ToolRun help = RenderTool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, render::RenderUsage());
  EXPECT_EQ(help.err, "");

  const ToolRun version = RenderTool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Tune Beacon " TB_PROJECT_VERSION "\n");

  // Without --library the tool reads the example library installed beside
  // it; the build tree holds a copy in the same place.
  const ToolRun plain = RenderTool({kSource + "/skins/Adaptive"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, "size 360x120\n");
}

TEST(RenderTool, APictureThatCannotBeWrittenHasAStatusOfItsOwn) {
  const testsupport::TempDir dir;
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
  ASSERT_TRUE(image.AlphaIsValid());
  EXPECT_EQ(image.GetAlpha(0, 0), 0);
  EXPECT_EQ(image.GetAlpha(image.Width() / 2, image.Height() / 2), 255);
}

}  // namespace
