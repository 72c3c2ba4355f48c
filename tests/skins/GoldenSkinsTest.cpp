// Renders every bundled skin with tunebeacon-render for the fixed library in
// tests/data/skins and compares the PNG with the stored golden image in
// tests/data/skins/golden/<skin>.png. Text antialiasing may differ slightly
// between FreeType builds, so a few pixels may differ a little.
//
// To regenerate the golden images after an intended change of a skin or of
// the drawing, run the test with TB_UPDATE_GOLDEN=1 in the environment:
//   TB_UPDATE_GOLDEN=1 build/bin/test_skins --gtest_filter='GoldenSkins*'
// and review the new pictures before committing them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "RenderTool.h"
#include "platform/imaging/Codec.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = TB_SOURCE_DIR;

// A picture for the current track's album art: rings of colour, drawn here so
// that the test data needs no binary file besides the goldens.
void WriteCover(const fs::path& path) {
  imaging::Image image;
  ASSERT_TRUE(image.Create(96, 96));
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      const int ring = ((x - 48) * (x - 48) + (y - 48) * (y - 48)) / 160;
      image.SetPixel(x, y, gfx::MakeColour(40 + ring * 20, 90 + x, 200 - y));
    }
  }
  ASSERT_TRUE(imaging::Save(image, path.string(), imaging::ImageFormat::kPng));
}

// Pixels whose channels (alpha included) differ by more than kChannelSlack
// count as different; at most kDifferentShare of them may.
constexpr int kChannelSlack = 24;
constexpr double kDifferentShare = 0.01;

int Differs(const imaging::Image& a, const imaging::Image& b, int x, int y) {
  const gfx::Colour ca = a.GetPixel(x, y);
  const gfx::Colour cb = b.GetPixel(x, y);
  const int d = std::max({std::abs(gfx::ColourRed(ca) - gfx::ColourRed(cb)),
                          std::abs(gfx::ColourGreen(ca) - gfx::ColourGreen(cb)),
                          std::abs(gfx::ColourBlue(ca) - gfx::ColourBlue(cb)),
                          std::abs(a.GetAlpha(x, y) - b.GetAlpha(x, y))});
  return d > kChannelSlack ? 1 : 0;
}

class GoldenSkins : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenSkins, RenderMatchesTheStoredPicture) {
  const testsupport::TempDir dir;
  fs::copy_file(kSource / "tests/data/skins/library.ini", dir.Path() / "library.ini");
  WriteCover(dir.Path() / "cover.png");
  const fs::path rendered = dir.Path() / "rendered.png";
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(render::RunRenderTool({(kSource / "skins" / GetParam()).string(), "--library",
                                   (dir.Path() / "library.ini").string(), "--out", rendered.string()},
                                  out, err),
            0)
      << err.str();
  EXPECT_EQ(err.str(), "");

  const fs::path golden = kSource / "tests/data/skins/golden" / (GetParam() + ".png");
  if (std::getenv("TB_UPDATE_GOLDEN") != nullptr) {
    fs::copy_file(rendered, golden, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << golden;
  }
  const imaging::Image expected = imaging::Load(golden.string());
  const imaging::Image actual = imaging::Load(rendered.string());
  ASSERT_TRUE(expected.IsValid()) << golden << " is missing; see the top of this file";
  ASSERT_EQ(actual.Width(), expected.Width());
  ASSERT_EQ(actual.Height(), expected.Height());
  ASSERT_EQ(actual.AlphaIsValid(), expected.AlphaIsValid());
  int different = 0;
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) different += Differs(actual, expected, x, y);
  }
  EXPECT_LE(different, static_cast<int>(kDifferentShare * actual.Width() * actual.Height()))
      << GetParam() << ": " << different << " pixels differ";
}

std::vector<std::string> BundledSkins() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSource / "skins")) {
    if (fs::exists(entry.path() / "Config.INI")) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Bundled, GoldenSkins, ::testing::ValuesIn(BundledSkins()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
