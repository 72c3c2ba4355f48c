/*
 * Reads the example library from the source tree and checks its fixed values, its pictures and the
 * unusual tracks it must contain. The source folder comes from the environment variable
 * TB_SOURCE_DIR, so the test fails at once when that is not set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "hostsim/Library.h"

namespace {

namespace fs = std::filesystem;

// The example the host program plays must stay readable as the reader grows,
// and keep the variety it is there for.
TEST(ExampleLibrary, ReadsAsTheHostProgramPlaysIt) {
  const char* source = std::getenv("TB_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const auto lib = hostsim::ReadLibrary(fs::path(source) / "examples" / "library.ini");
  ASSERT_EQ(lib.tracks.size(), 12u);
  EXPECT_EQ(lib.state, 2);
  EXPECT_EQ(lib.volume, 70);
  EXPECT_FALSE(lib.mute);
  EXPECT_EQ(lib.versionText, "12.0.384");
  EXPECT_EQ(lib.tracks[0].fields.at("Comment"), "Recorded on the pier");
  // The escapes are the UTF-8 bytes of the letter Ø, which keeps the check independent of this
  // source file's encoding.
  EXPECT_EQ(lib.tracks[2].artist, "\xC3\x98rsted Quartet");

  int withArt = 0;
  int missingArt = 0;
  for (const auto& track : lib.tracks) {
    EXPECT_FALSE(track.filename.empty());
    EXPECT_GT(track.duration, 0);
    if (track.image.empty()) continue;
    if (fs::exists(track.image)) {
      ++withArt;
    } else {
      ++missingArt;
      // Exactly one track may name a picture that does not exist, and it has to be this one; any
      // other missing picture is an error in the example.
      EXPECT_NE(track.image.find("volume-eleven.jpg"), std::string::npos) << track.image;
    }
  }
  EXPECT_GE(withArt, 6);
  EXPECT_EQ(missingArt, 1);
  const auto has = [&](auto predicate) {
    return std::any_of(lib.tracks.begin(), lib.tracks.end(), predicate);
  };
  EXPECT_TRUE(has([](const hostsim::Track& t) { return t.artist.empty(); }));
  EXPECT_TRUE(has([](const hostsim::Track& t) { return t.name.empty(); }));
  // size counts bytes, not characters, so accented letters count more than once towards the 100.
  EXPECT_TRUE(has([](const hostsim::Track& t) { return t.name.size() > 100; }));
  EXPECT_TRUE(has([](const hostsim::Track& t) { return t.rating == 0; }));
  EXPECT_TRUE(has([](const hostsim::Track& t) { return t.rating == 5; }));
}

}  // namespace
