/*
 * Checks the JSON, text and PNG files that the plug-in writes for the playing track. Most tests
 * start the plug-in with a target folder, let simulated time pass so that the poll notices the
 * track, and then read the files from disk. Inode numbers tell whether a file was replaced, which
 * its content alone could not show. The last test needs no plug-in and checks the JSON builder by
 * itself.
 */
#include "publishing/NowPlaying.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#include "controller/StartUp.h"
#include "platform/desktop/Message.h"
#include "platform/imaging/Codec.h"
#include "popup/CPopup.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The plug-in playing the fixture's library with the now-playing files set
// to a folder of the test's own; the poll runs every 100 ms.
class NowPlayingTest : public ControllerFixture {
 protected:
  void Start(const std::string& nowPlaying) {
    // [NowPlaying] is the last section, so the caller's lines, such as a Template, become part of
    // it. PopupAtEnd is set because one test needs the end-of-track popup.
    WriteSettings("[Popup]\nPoll=100\nPopupAtEnd=10000\n[NowPlaying]\nFolder=" + folder_.Path().string() + "\n" +
                  nowPlaying);
    tb::StartUp(Automation());
  }

  fs::path File(const char* name) const { return folder_.Path() / name; }

  // The file's inode: a replacement (a rename over it) changes it.
  ino_t Inode(const char* name) const {
    struct stat st {};
    // A file that does not exist gives 0.
    return ::stat(File(name).c_str(), &st) == 0 ? st.st_ino : 0;
  }

  void PlayTrack(int index) {
    host_.GetLibrary().playlistPosition = index;
    host_.GetLibrary().positionMs = 0;
  }

  testsupport::TempDir folder_;
};

TEST_F(NowPlayingTest, EachTrackChangeWritesTheThreeFilesWhole) {
  // The quotation marks would break the JSON if they were written as they are; parsing the file
  // must give them back unchanged.
  host_.GetLibrary().tracks[0].album = "First \"Album\"";
  Start("");
  desktop::RunFor(1500);
  const auto json = nlohmann::json::parse(testsupport::ReadFile(File("nowplaying.json")));
  EXPECT_EQ(json["name"], "Track 1");
  EXPECT_EQ(json["artist"], "Artist");
  EXPECT_EQ(json["album"], "First \"Album\"");
  EXPECT_EQ(json["filename"], "/music/track1.mp3");
  EXPECT_EQ(json["state"], "playing");
  EXPECT_EQ(json["duration"], 200);
  EXPECT_EQ(json["position"], 0);
  // Without a Template the line is the artist, a dash and the name, ended by a newline.
  EXPECT_EQ(testsupport::ReadFile(File("nowplaying.txt")), "Artist - Track 1\n");
  const std::string png = testsupport::ReadFile(File("nowplaying.png"));
  const imaging::Image picture = imaging::Decode(std::vector<std::uint8_t>(png.begin(), png.end()));
  EXPECT_TRUE(picture.IsValid());
  const auto& popup = tb::ControllerState::Instance().popup;
  // The PNG has the width of the popup's own picture.
  EXPECT_EQ(picture.Width(), popup->Picture().Width());

  PlayTrack(1);
  desktop::RunFor(1000);
  EXPECT_EQ(nlohmann::json::parse(testsupport::ReadFile(File("nowplaying.json")))["name"], "Track 2");
  EXPECT_EQ(testsupport::ReadFile(File("nowplaying.txt")), "Artist - Track 2\n");
  // Only the three files are there: every temporary file was renamed.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 3);
}

TEST_F(NowPlayingTest, NothingIsWrittenWhileTheSameTrackPlays) {
  Start("Template=<Name> by <Artist>\n");
  desktop::RunFor(1500);
  EXPECT_EQ(testsupport::ReadFile(File("nowplaying.txt")), "Track 1 by Artist\n");
  // Taken after the first write. A later rewrite would change these numbers even if the content
  // were the same.
  const ino_t json = Inode("nowplaying.json");
  const ino_t text = Inode("nowplaying.txt");
  const ino_t png = Inode("nowplaying.png");
  // The end-of-track popup shows the same track again: no new files.
  desktop::RunFor(20000);
  // The change popup has to be gone first, so that the visible popup below can only be the one for
  // the end of the track, due with 9000 ms left and a limit of 10000.
  ASSERT_FALSE(tb::ControllerState::Instance().popup->IsVisible());
  host_.GetLibrary().positionMs = 191000;
  desktop::RunFor(3000);
  EXPECT_TRUE(tb::ControllerState::Instance().popup->IsVisible());
  EXPECT_EQ(Inode("nowplaying.json"), json);
  EXPECT_EQ(Inode("nowplaying.txt"), text);
  EXPECT_EQ(Inode("nowplaying.png"), png);
  PlayTrack(2);
  desktop::RunFor(1000);
  // The new file is complete under a temporary name while the old one still exists, so the two
  // cannot share an inode.
  EXPECT_NE(Inode("nowplaying.json"), json);
  EXPECT_EQ(testsupport::ReadFile(File("nowplaying.txt")), "Track 3 by Artist\n");
}

TEST_F(NowPlayingTest, WithoutAFolderNothingIsWritten) {
  // Written directly, because Start would add the [NowPlaying] section with its Folder.
  WriteSettings("[Popup]\nPoll=100\n");
  tb::StartUp(Automation());
  desktop::RunFor(1500);
  EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

TEST(NowPlayingJson, EscapesTextsAndKeepsEveryKey) {
  // The name holds a quotation mark, a backslash and a line break, which JSON must escape; the
  // artist is one two-byte UTF-8 character. Fields that are not named here keep their defaults.
  const auto json = nlohmann::json::parse(tb::NowPlayingJson(
      {.name = "a\"b\\c\nd", .artist = "\xC3\xB6", .year = 1999, .duration = 61, .position = 5, .state = "paused"}));
  EXPECT_EQ(json["name"], "a\"b\\c\nd");
  EXPECT_EQ(json["artist"], "\xC3\xB6");
  EXPECT_EQ(json["year"], 1999);
  EXPECT_EQ(json["position"], 5);
  EXPECT_EQ(json["state"], "paused");
  // Only six fields were given, so the count of 11 shows that the other five keys are written as
  // well.
  EXPECT_EQ(json.size(), 11u);
}

}  // namespace
