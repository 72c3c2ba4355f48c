/*
 * Tests how ReadLibrary turns an INI file into a Library: sections and keys, defaults, picture
 * paths, text encodings and the errors it raises. The LibraryTest fixture writes each content to a
 * new file in a temporary folder and reads it back, so picture paths given relative to the library
 * file can be checked too. The error test works without the fixture because it needs paths of its
 * own, such as a missing file and a folder.
 */
#include "hostsim/Library.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

// The sample varies the format on purpose: spaces around a comma in Fields, the lower-case section
// "track 2" with a lower-case key, relative and absolute pictures, and a position of -1 for no
// current track.
constexpr const char* kLibrary = R"([Host]
VersionMajor=27
VersionMinor=1
VersionBuild=42
VersionText=27.1.42
Fields=Artist, Album ,Composer

[Playback]
State=2
Position=75
Bitrate=192

[Mixer]
Volume=35
Mute=True

[Playlist]
Position=-1
Count=2

[Track 1]
Filename=C:\Music\Song One.mp3
Artist=Ärtist
Name=Song One
Duration=245
Year=2001
Rating=3
Image=art/cover.jpg
Image4=/abs/small.png
Field.Composer=Somebody
LastPlayed=2024-05-01 10:00

[track 2]
name=Second
)";

class LibraryTest : public ::testing::Test {
 protected:
  hostsim::Library Read(std::string_view content) {
    // The counter gives every read its own file, so two reads in one test do not overwrite each
    // other. The lib folder lets a test tell paths relative to the file from paths relative to the
    // temporary folder.
    return hostsim::ReadLibrary(dir_.Write("lib/library" + std::to_string(++files_) + ".ini", content));
  }
  std::string InFolder(std::string_view relative) const { return (dir_.Path() / "lib" / relative).string(); }

  testsupport::TempDir dir_;
  int files_ = 0;
};

TEST_F(LibraryTest, ReadsEverySection) {
  const auto lib = Read(kLibrary);
  EXPECT_EQ(lib.versionMajor, 27u);
  EXPECT_EQ(lib.versionMinor, 1u);
  EXPECT_EQ(lib.versionBuild, 42u);
  EXPECT_EQ(lib.versionText, "27.1.42");
  EXPECT_EQ(lib.fieldNames, (std::vector<std::string>{"Artist", "Album", "Composer"}));
  EXPECT_EQ(lib.state, 2);
  // The file gives the position in seconds and the library keeps milliseconds, so 75 becomes
  // 75000.
  EXPECT_EQ(lib.positionMs, 75000);
  EXPECT_EQ(lib.bitrate, 192);
  EXPECT_EQ(lib.volume, 35);
  EXPECT_TRUE(lib.mute);
  EXPECT_EQ(lib.playlistPosition, -1);
  ASSERT_EQ(lib.tracks.size(), 2u);
  const auto& t = lib.tracks[0];
  EXPECT_EQ(t.filename, "C:\\Music\\Song One.mp3");
  EXPECT_EQ(t.artist, "\xC3\x84rtist");
  EXPECT_EQ(t.duration, 245);
  EXPECT_EQ(t.year, 2001);
  EXPECT_EQ(t.rating, 3);
  EXPECT_EQ(t.image, InFolder("art/cover.jpg"));
  EXPECT_EQ(t.images.at(4), "/abs/small.png");
  // The file says Field.Composer; finding it as "composer" shows that the map ignores case.
  EXPECT_EQ(t.fields.at("composer"), "Somebody");
  EXPECT_EQ(t.lastPlayed, "2024-05-01 10:00");
  EXPECT_EQ(lib.tracks[1].name, "Second");
}

TEST_F(LibraryTest, MissingKeysGiveDefaultsAndTracksAreCountedWithoutCount) {
  const auto lib = Read("[Track 1]\nName=a\n[Track 2]\nName=b\n[Track 4]\nName=d\n");
  // Without Count the numbering must have no gap: tracks 1 and 2 are found, 3 is missing, and so 4
  // is not reached.
  EXPECT_EQ(lib.tracks.size(), 2u);
  EXPECT_EQ(lib.volume, 50);
  EXPECT_EQ(lib.playlistPosition, 0);
  EXPECT_EQ(lib.fieldNames, hostsim::StandardFieldNames());
  // An empty value counts as a missing key, so the volume is the default 50. Count alone creates a
  // track, even though no [Track 1] section describes it.
  const auto counted = Read("[Mixer]\nVolume=\n[Playlist]\nCount=1\n");
  EXPECT_EQ(counted.volume, 50);
  EXPECT_EQ(counted.tracks.size(), 1u);
}

TEST_F(LibraryTest, PicturePathsMayUseEitherSlash) {
  const auto lib = Read("[Track 1]\nImage=art\\front.jpg\nImage5=\"/abs/q.png\"\n");
  EXPECT_EQ(lib.tracks.at(0).image, InFolder("art/front.jpg"));
  // The quotes around the value are removed, and an absolute path is kept as it stands.
  EXPECT_EQ(lib.tracks.at(0).images.at(5), "/abs/q.png");
}

TEST(Library, FileErrorsSayWhichKind) {
  testsupport::TempDir dir;
  try {
    hostsim::ReadLibrary(dir.Path() / "none.ini");
    FAIL() << "no error";
  } catch (const hostsim::LibraryError& e) {
    EXPECT_EQ(e.GetKind(), hostsim::LibraryError::Kind::kMissing);
  }
  try {
    // The path exists but is a folder, so the error is kUnreadable and not kMissing.
    hostsim::ReadLibrary(dir.Path());
    FAIL() << "no error";
  } catch (const hostsim::LibraryError& e) {
    EXPECT_EQ(e.GetKind(), hostsim::LibraryError::Kind::kUnreadable);
  }
  // A count past the bound is refused before a single track is made, as is
  // a file with that many sections.
  std::string many;
  // Produces 10001 section headers and no Count, so the limit must also hold where the tracks are
  // counted from the sections.
  for (int n = 1; n <= hostsim::kMaxLibraryTracks + 1; ++n) many += "[Track " + std::to_string(n) + "]\n";
  for (const std::string& content :
       {std::string("[Playlist]\nCount=10000000\n"), "[Playlist]\nCount=" + std::to_string(hostsim::kMaxLibraryTracks + 1) + "\n", many}) {
    try {
      hostsim::ReadLibrary(dir.Write("large.ini", content));
      FAIL() << content.substr(0, 40);
    } catch (const hostsim::LibraryError& e) {
      EXPECT_EQ(e.GetKind(), hostsim::LibraryError::Kind::kTooLarge);
      EXPECT_NE(std::string(e.what()).find("holds more than 10000 tracks"), std::string::npos) << e.what();
    }
  }
  // Exactly 10000 is still allowed; the limit refuses only what lies above it.
  EXPECT_EQ(hostsim::ReadLibrary(dir.Write("largest.ini", "[Playlist]\nCount=10000\n")).tracks.size(), 10000u);
  const auto path = dir.Write("music/library.ini", "[Track 1]\nImage=cover.jpg\n");
  EXPECT_EQ(hostsim::ReadLibrary(path).tracks.at(0).image, (dir.Path() / "music" / "cover.jpg").string());
}

// A library saved as UTF-16 reads like any other.
TEST_F(LibraryTest, AUtf16LibraryReads) {
  // Starts with the little-endian byte order mark. Each ASCII character is then followed by a zero
  // byte, and the braces build that two-character string; with parentheses the constructor would
  // take c as a repeat count.
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("[Track 1]\r\nName=a\r\nField.Mood=calm\r\n")) utf16 += std::string{c, '\0'};
  const auto lib = Read(utf16);
  ASSERT_EQ(lib.tracks.size(), 1u);
  EXPECT_EQ(lib.tracks[0].name, "a");
  EXPECT_EQ(lib.tracks[0].fields.at("Mood"), "calm");
}

}  // namespace
