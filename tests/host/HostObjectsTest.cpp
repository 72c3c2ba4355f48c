/*
 * Exercises the typed wrappers for file, playback, mixer, playlist and field info against the
 * substitute host. The fixture fills the current track and the player's state with distinct
 * values, so a wrapper that reads the wrong member gives a visibly wrong answer. Tests then read
 * through the wrappers, or write through one object and read back through a newly fetched one,
 * which shows that the state lives in the host and not in the wrapper.
 */
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "platform/com/ComError.h"

namespace {

class HostObjectsTest : public hosttest::HostFixture {
 protected:
  HostObjectsTest() {
    // Index 1 is the track that ThreeTracks makes current, so CurrentTracks().Current() reads this
    // data.
    hostsim::Track& t = host_.GetLibrary().tracks[1];
    t.artist = "Artist";
    t.genre = "Genre";
    t.year = 1999;
    t.bitrate = 320;
    t.number = 7;
    t.custom1 = "c1";
    t.custom2 = "c2";
    t.custom3 = "c3";
    t.playCounter = 12;
    t.rating = 4;
    t.type = "mp3";
    t.lyrics = "la la";
    t.notes = "notes";
    t.fileSize = "4.2 MB";
    t.fileDate = "2024-01-02";
    t.image = "/art/any.jpg";
    t.images[3] = "/art/large.jpg";
    t.fields["Composer"] = "Someone";
    host_.GetLibrary().state = 2;
    host_.GetLibrary().positionMs = 61500;
    host_.GetLibrary().bitrate = 256;
    Attach();
  }
};

TEST_F(HostObjectsTest, FileMembersGiveTheTracksData) {
  const tb::HostFile file = tb::CurrentTracks().Current();
  EXPECT_EQ(file.Filename(), "/music/Two.mp3");
  EXPECT_EQ(file.Artist(), "Artist");
  EXPECT_EQ(file.Album(), "Album Two");
  EXPECT_EQ(file.Name(), "Two");
  EXPECT_EQ(file.Duration(), 200);
  EXPECT_EQ(file.Genre(), "Genre");
  EXPECT_EQ(file.Year(), 1999);
  EXPECT_EQ(file.Bitrate(), 320);
  EXPECT_EQ(file.TrackNumber(), 7);
  EXPECT_EQ(file.Custom1() + file.Custom2() + file.Custom3(), "c1c2c3");
  EXPECT_EQ(file.PlayCounter(), 12);
  EXPECT_EQ(file.Rating(), 4);
  EXPECT_EQ(file.FileType(), "mp3");
  EXPECT_EQ(file.Lyrics(), "la la");
  EXPECT_EQ(file.Notes(), "notes");
  EXPECT_EQ(file.ImageFile(3), "/art/large.jpg");
  // Only picture 3 has an entry of its own; number 4 has none and falls back to the track's
  // general image.
  EXPECT_EQ(file.ImageFile(4), "/art/any.jpg");
  EXPECT_EQ(file.FileSizeText(), "4.2 MB");
  EXPECT_EQ(file.FileDateText(), "2024-01-02");
  // The text is formatted from the duration: 200 seconds are 3 minutes and 20 seconds.
  EXPECT_EQ(file.DurationText(), "3:20");
  EXPECT_EQ(file.LastPlayedText(), "Last Two");
  // Field names match without regard to case, standard names such as Artist are answered from the
  // track's own data, and an unknown name gives an empty text rather than an error.
  EXPECT_EQ(file.Field("composer"), "Someone");
  EXPECT_EQ(file.Field("Artist"), "Artist");
  EXPECT_EQ(file.Field("Unknown"), "");
}

TEST_F(HostObjectsTest, SettingTheRatingIsSeenThroughEveryObject) {
  tb::CurrentTracks().Current().SetRating(2);
  // File takes a zero-based index, so File(1) is the current track that was just rated.
  EXPECT_EQ(tb::CurrentPlaylist().File(1).Rating(), 2);
  try {
    // A rating of 6 is refused with an error, unlike a volume or a seek position out of range,
    // which is pulled back to the limit.
    tb::CurrentTracks().Current().SetRating(6);
    FAIL() << "no failure";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Error(), com::E_INVALIDARG);
  }
}

TEST_F(HostObjectsTest, PlaybackReportsAndSeeks) {
  const tb::HostPlayback playback = tb::Playback();
  EXPECT_EQ(playback.State(), tb::HostPlayback::kPlaying);
  // The host holds 61500 ms, and the position comes out in whole seconds with the fraction
  // dropped.
  EXPECT_EQ(playback.Position(), 61);
  EXPECT_EQ(playback.Bitrate(), 256);
  EXPECT_EQ(playback.Duration(), 200);
  playback.SetPosition(150);
  EXPECT_EQ(playback.Position(), 150);
  playback.SetPosition(500);
  // A seek past the end stops at the track's length: 500 becomes 200.
  EXPECT_EQ(playback.Position(), 200);
}

TEST_F(HostObjectsTest, PlaybackCommandsDriveThePlayer) {
  const tb::HostPlayback playback = tb::Playback();
  playback.Next();
  // Offset counts from one: Next moves the zero-based position from 1 to 2, which gives 3. Two
  // steps back lead to position 0 and offset 1.
  EXPECT_EQ(tb::CurrentTracks().Offset(), 3);
  EXPECT_EQ(playback.Position(), 0);
  playback.Previous();
  playback.Previous();
  EXPECT_EQ(tb::CurrentTracks().Offset(), 1);
  playback.Pause();
  // State 1 is paused; it lies between kStopped and kPlaying, which have named constants.
  EXPECT_EQ(playback.State(), 1);
  playback.Play();
  EXPECT_EQ(playback.State(), tb::HostPlayback::kPlaying);
  playback.Stop();
  EXPECT_EQ(playback.State(), tb::HostPlayback::kStopped);
}

TEST_F(HostObjectsTest, MixerVolumeAndMute) {
  const tb::HostMixer mixer = tb::Mixer();
  mixer.SetVolume(80);
  EXPECT_EQ(mixer.Volume(), 80);
  mixer.SetVolume(120);
  // 120 is cut to 100. Reading through a fresh mixer object shows that the host holds the limited
  // value.
  EXPECT_EQ(tb::Mixer().Volume(), 100);
  EXPECT_FALSE(mixer.Mute());
  mixer.SetMute(true);
  EXPECT_TRUE(tb::Mixer().Mute());
}

TEST_F(HostObjectsTest, PlaylistPositionCanBeSet) {
  const tb::HostPlaylist playlist = tb::CurrentPlaylist();
  EXPECT_EQ(playlist.Count(), 3);
  playlist.SetPosition(0);
  EXPECT_EQ(playlist.Position(), 0);
  EXPECT_EQ(tb::CurrentTracks().Current().Name(), "One");
}

TEST_F(HostObjectsTest, FieldInfoListsTheFieldNames) {
  const tb::HostFieldInfo fields = tb::FieldInfo();
  ASSERT_EQ(fields.Count(), 3);
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < fields.Count(); ++i) names.push_back(fields.Field(i).Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Artist", "Album", "Composer"}));
}

TEST_F(HostObjectsTest, ACallOnANullObjectRaisesEPointer) {
  try {
    // A default-constructed wrapper holds no object. The call must raise an error instead of
    // returning an empty name, which would look like a track without a filename.
    tb::HostFile().Filename();
    FAIL() << "no failure";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Error(), com::E_POINTER);
  }
}

}  // namespace
