// Renders every bundled skin with tunebeacon-render for the fixed library in
// tests/data/skins and compares the PNG with the stored golden image in
// tests/data/skins/golden/<skin>.png. Text antialiasing may differ slightly
// between FreeType builds, so a few pixels may differ a little.
//
// The same is done for the "Adaptive" skin with a track in each of several
// scripts (tests/data/skins/golden/Adaptive-<script>.png), drawn with the
// fonts scripts/setup-deps installs for them.
//
// To regenerate the golden images after an intended change of a skin or of
// the drawing, run the test with TB_UPDATE_GOLDEN=1 in the environment:
//   TB_UPDATE_GOLDEN=1 build/bin/test_skins --gtest_filter='GoldenSkins*'
// and review the new pictures before committing them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Renders the skin for the library in dir and compares the picture with the
// golden image of that name.
void ExpectMatchesGolden(const testsupport::TempDir& dir, const std::string& skin, const std::string& golden) {
  WriteCover(dir.Path() / "cover.png");
  const fs::path rendered = dir.Path() / "rendered.png";
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(render::RunRenderTool({(kSource / "skins" / skin).string(), "--library",
                                   (dir.Path() / "library.ini").string(), "--out", rendered.string()},
                                  out, err),
            0)
      << err.str();
  EXPECT_EQ(err.str(), "");

  const fs::path goldenFile = kSource / "tests/data/skins/golden" / (golden + ".png");
  if (std::getenv("TB_UPDATE_GOLDEN") != nullptr) {
    fs::copy_file(rendered, goldenFile, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << goldenFile;
  }
  const imaging::Image expected = imaging::Load(goldenFile.string());
  const imaging::Image actual = imaging::Load(rendered.string());
  ASSERT_TRUE(expected.IsValid()) << goldenFile << " is missing; see the top of this file";
  ASSERT_EQ(actual.Width(), expected.Width());
  ASSERT_EQ(actual.Height(), expected.Height());
  ASSERT_EQ(actual.AlphaIsValid(), expected.AlphaIsValid());
  int different = 0;
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) different += Differs(actual, expected, x, y);
  }
  EXPECT_LE(different, static_cast<int>(kDifferentShare * actual.Width() * actual.Height()))
      << golden << ": " << different << " pixels differ";
}

class GoldenSkins : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenSkins, RenderMatchesTheStoredPicture) {
  const testsupport::TempDir dir;
  fs::copy_file(kSource / "tests/data/skins/library.ini", dir.Path() / "library.ini");
  ExpectMatchesGolden(dir, GetParam(), GetParam());
}

// A track whose title, artist and album are in one script (or, for "mixed",
// in several within each line).
struct ScriptTrack {
  const char* script;
  const char* name;
  const char* artist;
  const char* album;
};

const ScriptTrack kScriptTracks[] = {
    // Kanji and kana, which DejaVu lacks: drawn by a fallback face.
    {"japanese", "夜の駅で (ライブ)", "佐藤 航平", "東京の夜"},
    // Joined letters, right to left, with harakat.
    {"arabic", "نسيم البحر", "فِرقة الشروق", "أمواج ١٢"},
    // Conjuncts, a vowel sign drawn before its consonant, marks above.
    {"hindi", "क्षितिज की धुन", "संगीत मंडली", "बारिश"},
    // Hebrew and Arabic runs inside left-to-right lines, with Greek,
    // Cyrillic, kana and symbols from several faces; the album is cut.
    {"mixed", "Live שלום (2) سلام!", "Ελένη, Иван & ハル", "Signs ★ ♫ ☂ → ∞ 😀 🎵 ליל קיץ طويل جدا ועוד הרבה"},
};

class GoldenScripts : public ::testing::TestWithParam<ScriptTrack> {};

TEST_P(GoldenScripts, AdaptiveDrawsTheTrackWithRealGlyphs) {
  const ScriptTrack& track = GetParam();
  const testsupport::TempDir dir;
  std::ofstream library(dir.Path() / "library.ini");
  library << "[Playback]\nState=2\nPosition=83\n[Playlist]\nPosition=0\nCount=1\n[Track 1]\n"
          << "Filename=/music/" << track.script << ".flac\nName=" << track.name << "\nArtist=" << track.artist
          << "\nAlbum=" << track.album << "\nDuration=245\nImage=cover.png\n";
  library.close();
  ExpectMatchesGolden(dir, "Adaptive", std::string("Adaptive-") + track.script);
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenScripts, ::testing::ValuesIn(kScriptTracks),
                         [](const ::testing::TestParamInfo<ScriptTrack>& param) { return param.param.script; });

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
