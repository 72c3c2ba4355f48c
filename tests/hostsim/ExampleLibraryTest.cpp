#include <gtest/gtest.h>

#include <cstdlib>

#include "hostsim/Library.h"

namespace {

// The example the host program plays must stay readable as the reader grows.
TEST(ExampleLibrary, ReadsAsTheHostProgramPlaysIt) {
  const char* source = std::getenv("TB_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const auto lib = hostsim::ReadLibrary(std::filesystem::path(source) / "examples" / "library.ini");
  ASSERT_EQ(lib.tracks.size(), 4u);
  EXPECT_EQ(lib.state, 2);
  EXPECT_EQ(lib.volume, 70);
  EXPECT_FALSE(lib.mute);
  EXPECT_EQ(lib.versionText, "12.0.384");
  EXPECT_EQ(lib.tracks[0].fields.at("Comment"), "Recorded on the pier");
  EXPECT_EQ(lib.tracks[2].artist, "\xC3\x98rsted Quartet");
  for (const auto& track : lib.tracks) {
    EXPECT_FALSE(track.filename.empty());
    EXPECT_GT(track.duration, 0);
  }
}

}  // namespace
