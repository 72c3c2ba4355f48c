/*
 * Sets up a simulated playlist and checks the track set that CurrentTracks builds from it:
 * previous, current and next file, the position, and the texts of the current file. The
 * last-played text goes through a cache with a single entry in HostState, keyed by file name, so
 * several tests count host calls or change the library between two track sets. The last part
 * checks how the extension is cut from a path.
 */
#include "host/CMJTracks.h"

#include <gtest/gtest.h>

#include "HostFixture.h"

namespace {

using hostsim::Object;

class CMJTracksTest : public hosttest::HostFixture {
 protected:
  // The tests begin attached, with the fixture's library of One, Two and Three and with Two as the
  // current track.
  CMJTracksTest() { Attach(); }

  // Shrinking drops tracks from the end, so the remaining ones keep their names; a count of 1
  // leaves One.
  void SetTracks(int count, std::int32_t position) {
    host_.GetLibrary().tracks.resize(static_cast<size_t>(count));
    host_.GetLibrary().playlistPosition = position;
  }
  // A missing file reads as "-", so a table row can name a neighbour that must not exist.
  std::string NameOf(const tb::HostFile& file) { return file ? file.Name() : "-"; }
};

struct Position {
  const char* name;
  int count;
  std::int32_t position;
  // Counts from 1, unlike position: position 1 of 3 gives offset 2. When no track is current, both
  // offset and total are 0, even if the playlist has files.
  std::int32_t offset;
  std::int32_t total;
  const char* previous;
  const char* current;
  const char* next;
};

class TrackSetAt : public CMJTracksTest, public ::testing::WithParamInterface<Position> {};

TEST_P(TrackSetAt, HasTheNeighboursThatExist) {
  const auto& p = GetParam();
  SetTracks(p.count, p.position);
  const tb::CMJTracks tracks = tb::CurrentTracks();
  EXPECT_EQ(tracks.Offset(), p.offset);
  EXPECT_EQ(tracks.Total(), p.total);
  EXPECT_EQ(NameOf(tracks.Previous()), p.previous);
  EXPECT_EQ(NameOf(tracks.Current()), p.current);
  EXPECT_EQ(NameOf(tracks.Next()), p.next);
  // Without a current file the texts must be empty and no error box may appear.
  if (tracks.Current()) {
    EXPECT_EQ(tracks.Filename(), "/music/" + std::string(p.current) + ".mp3");
    EXPECT_EQ(tracks.Album(), "Album " + std::string(p.current));
    EXPECT_EQ(tracks.Extension(), "mp3");
  } else {
    EXPECT_EQ(tracks.Filename(), "");
    EXPECT_EQ(tracks.Extension(), "");
    EXPECT_EQ(tracks.Album(), "");
    EXPECT_EQ(tracks.LastPlayed(), "");
  }
  EXPECT_TRUE(StopBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Host, TrackSetAt,
    ::testing::Values(Position{"beforeTheStart", 3, -1, 0, 0, "-", "-", "-"},
                      Position{"farBeforeTheStart", 3, -7, 0, 0, "-", "-", "-"},
                      Position{"atTheCount", 3, 3, 0, 0, "-", "-", "-"},
                      Position{"first", 3, 0, 1, 3, "-", "One", "Two"},
                      Position{"middle", 3, 1, 2, 3, "One", "Two", "Three"},
                      Position{"last", 3, 2, 3, 3, "Two", "Three", "-"},
                      Position{"oneFile", 1, 0, 1, 1, "-", "One", "-"},
                      Position{"emptyPlaylist", 0, 0, 0, 0, "-", "-", "-"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CMJTracksTest, TrackSelectsBySelectorAndFallsBackToCurrent) {
  const tb::CMJTracks tracks = tb::CurrentTracks();
  EXPECT_EQ(NameOf(tracks.Track(tb::CMJTracks::kPrevious)), "One");
  EXPECT_EQ(NameOf(tracks.Track(tb::CMJTracks::kCurrent)), "Two");
  EXPECT_EQ(NameOf(tracks.Track(tb::CMJTracks::kNext)), "Three");
  // Numbers outside the three selectors, above or below, give the current track.
  EXPECT_EQ(NameOf(tracks.Track(3)), "Two");
  EXPECT_EQ(NameOf(tracks.Track(-1)), "Two");
}

TEST_F(CMJTracksTest, CopiesKeepTheirFilesAfterTheOriginalIsGone) {
  // The optional lets the original be destroyed early, so the copy must hold its files itself.
  std::optional<tb::CMJTracks> original = tb::CurrentTracks();
  const tb::CMJTracks copy = *original;
  original.reset();
  EXPECT_EQ(copy.Next().Name(), "Three");
  EXPECT_EQ(copy.Filename(), "/music/Two.mp3");
}

TEST_F(CMJTracksTest, TheLastPlayedTextIsTheOneSeenWhenTheFileFirstBecameCurrent) {
  auto& library = host_.GetLibrary();
  EXPECT_EQ(tb::CurrentTracks().LastPlayed(), "Last Two");
  // The host changes its text once the track is playing, but the cached one stays: the second
  // track set still says "Last Two", and the count of 1 shows that the host was not asked again.
  library.tracks[1].lastPlayed = "Just now";
  EXPECT_EQ(tb::CurrentTracks().LastPlayed(), "Last Two");
  EXPECT_EQ(host_.Calls(Object::kFile, 28), 1);

  // Three takes over the only cache entry, so on the return to Two the text is read afresh.
  library.playlistPosition = 2;
  EXPECT_EQ(tb::CurrentTracks().LastPlayed(), "Last Three");
  library.playlistPosition = 1;
  EXPECT_EQ(tb::CurrentTracks().LastPlayed(), "Just now");
}

TEST_F(CMJTracksTest, AMomentWithoutACurrentFileEmptiesTheCache) {
  auto& library = host_.GetLibrary();
  EXPECT_EQ(tb::CurrentTracks().LastPlayed(), "Last Two");
  library.tracks[1].lastPlayed = "Just now";
  // Having no current file clears the entry, so the same track is read a second time when it comes
  // back, which makes two calls.
  library.playlistPosition = -1;
  EXPECT_EQ(tb::CurrentTracks().LastPlayed(), "");
  library.playlistPosition = 1;
  EXPECT_EQ(tb::CurrentTracks().LastPlayed(), "Just now");
  EXPECT_EQ(host_.Calls(Object::kFile, 28), 2);
}

TEST_F(CMJTracksTest, TheCacheComparesFilenamesWithCase) {
  EXPECT_EQ(tb::CurrentTracks().LastPlayed(), "Last Two");
  // A name that differs only in case counts as another file, so the cached text is not used. The
  // extension keeps the case of the name.
  host_.GetLibrary().tracks[1].filename = "/MUSIC/TWO.MP3";
  host_.GetLibrary().tracks[1].lastPlayed = "Just now";
  const tb::CMJTracks tracks = tb::CurrentTracks();
  EXPECT_EQ(tracks.LastPlayed(), "Just now");
  EXPECT_EQ(tracks.Extension(), "MP3");
}

TEST_F(CMJTracksTest, ADefaultTrackSetTouchesNeitherTheHostNorTheCache) {
  EXPECT_EQ(tb::CurrentTracks().LastPlayed(), "Last Two");
  // Unlike CurrentTracks at a moment without a file, building an empty set directly leaves the
  // cache entry as it was.
  const tb::CMJTracks empty;
  EXPECT_TRUE(empty.Current().IsNull());
  EXPECT_EQ(tb::HostState::Instance().lastPlayed.filename, "/music/Two.mp3");
}

TEST_F(CMJTracksTest, ANullStringFromTheHostReadsAsEmpty) {
  host_.ReturnNull(Object::kFile, 3);
  EXPECT_EQ(tb::CurrentTracks().Album(), "");
  EXPECT_TRUE(StopBoxes().empty());
}

struct ExtensionCase {
  const char* filename;
  const char* extension;
};

class Extension : public ::testing::TestWithParam<ExtensionCase> {};

// A dot in a folder name does not count, with either kind of slash: "/music/v1.2/track" has no
// extension. A trailing dot gives an empty one, and a name that begins with its only dot,
// ".hidden", gives "hidden".
TEST_P(Extension, IsTheTextAfterTheLastDotOfTheFileName) {
  EXPECT_EQ(tb::ExtensionOf(GetParam().filename), GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(Host, Extension,
                         ::testing::Values(ExtensionCase{"/music/song.mp3", "mp3"},
                                           ExtensionCase{"/music/live.at.home.flac", "flac"},
                                           ExtensionCase{"/music/no extension", ""},
                                           ExtensionCase{"/music/v1.2/track", ""},
                                           ExtensionCase{"C:\\My.Music\\track", ""},
                                           ExtensionCase{"C:\\Music\\track.WMA", "WMA"},
                                           ExtensionCase{"/music/trailing.", ""},
                                           ExtensionCase{"/music/.hidden", "hidden"},
                                           ExtensionCase{"", ""}));

}  // namespace
