/*
 * Drives tb::LogTrack through the shared settings object and then inspects what it left behind:
 * the log text, the names in a private folder, and the programs the simulated desktop was asked to
 * open. The base fixture points the log at played.txt with the tokens "<Artist> - <Name>", which
 * the tests see written as "A - N". Tests change the settings they are about before the call. The
 * thumbnail fixture builds on that set-up with a cover image, a cover section and a redirected
 * TMPDIR, which has to be put back afterwards.
 */
#include "publishing/TrackLog.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TrackFixture.h"
#include "settings/CIni.h"
#include "support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

class TrackLogTest : public TrackFixture {
 protected:
  void SetUp() override {
    // The base set-up goes first, so nothing it does to the shared settings can undo the values
    // set below.
    TrackFixture::SetUp();
    tb::Settings& s = tb::TheSettings();
    s.Filename = (dir_.Path() / "played.txt").string();
    s.Tokens = "<Artist> - <Name>";
    s.PrefixTimestamp = false;
  }

  std::string Log() const { return testsupport::ReadFile(tb::TheSettings().Filename); }
  void WriteLog(const std::string& content) const { dir_.Write("played.txt", content); }

  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Path())) names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order, so they are sorted to compare with a
    // written-out list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The new entry takes one of the MaxEntries lines: with 3, the old L1, L2, L3 become A - N, L1, L2
// and L3 drops out. Zero or a negative number sets no bound.
TEST_F(TrackLogTest, TheNewestEntryComesFirstAndMaxEntriesBoundsTheLines) {
  const struct {
    int maxEntries;
    std::string old;
    std::string expected;
  } cases[] = {
      {3, "L1\nL2\nL3\n", "A - N\nL1\nL2\n"},
      {1, "L1\nL2\nL3\n", "A - N\n"},
      {0, "L1\nL2\nL3\n", "A - N\nL1\nL2\nL3\n"},
      {-4, "L1\n\nL3", "A - N\nL1\n\nL3\n"},        // an empty line counts; the last gets its line end
      {3, "L1\r\nL2\r\nL3\r\n", "A - N\nL1\nL2\n"},  // CR LF is read as one line end
      {5, "a\rb\n", "A - N\na\rb\n"},               // a lone CR is text
      {2, "", "A - N\n"},
  };
  for (const auto& c : cases) {
    WriteLog(c.old);
    tb::TheSettings().MaxEntries = c.maxEntries;
    tb::LogTrack(Tracks(), false);
    EXPECT_EQ(Log(), c.expected) << c.maxEntries << " " << c.old;
  }
  fs::remove(tb::TheSettings().Filename);
  tb::LogTrack(Tracks(), false);
  EXPECT_EQ(Log(), "A - N\n") << "a log that cannot be read counts as empty";
}

// The 1100 and 200000 character lines must be neither cut nor split, and L4 shows that copying
// goes on after them.
TEST_F(TrackLogTest, ALongLineIsKeptWholeWithTheLinesAfterIt) {
  const std::string longLine(1100, 'x');
  const std::string huge(200000, 'y');
  WriteLog("L1\n" + longLine + "\n" + huge + "\nL4\n");
  tb::TheSettings().MaxEntries = 0;
  tb::LogTrack(Tracks(), false);
  EXPECT_EQ(Log(), "A - N\nL1\n" + longLine + "\n" + huge + "\nL4\n");
}

TEST_F(TrackLogTest, TheTimestampIsTheLocalDateAndTime) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024 and come out as
  // 202403.
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 9;
  local.tm_min = 7;
  local.tm_sec = 3;
  sim_->SetLocalTime(local);
  tb::TheSettings().PrefixTimestamp = true;
  tb::LogTrack(Tracks(), false);
  EXPECT_EQ(Log(), "20240305\t090703\tA - N\n");
}

// The second argument tells an on-demand call from a track change: with a hotkey set, false writes
// nothing and true writes the entry.
TEST_F(TrackLogTest, NothingIsWrittenWithoutAllItNeedsOrOnATrackChangeWithAnOnDemandHotkey) {
  tb::Settings& s = tb::TheSettings();
  const struct {
    const char* what;
    void (*change)(tb::Settings&);
  } cases[] = {
      {"logging off", [](tb::Settings& t) { t.EnableLogging = false; }},
      {"no file", [](tb::Settings& t) { t.Filename.clear(); }},
      {"no tokens", [](tb::Settings& t) { t.Tokens.clear(); }},
      {"on demand", [](tb::Settings& t) { t.OnDemandHotKey = "ctrl+l"; }},
  };
  for (const auto& c : cases) {
    // Each change is undone before the next case, so a case lacks one thing only and the absent
    // file can be put down to it.
    const tb::Settings saved = s;
    c.change(s);
    tb::LogTrack(Tracks(), false);
    s = saved;
    EXPECT_FALSE(fs::exists(dir_.Path() / "played.txt")) << c.what;
  }
  s.OnDemandHotKey = "ctrl+l";
  tb::LogTrack(Tracks(), true);
  EXPECT_EQ(Log(), "A - N\n");
}

TEST_F(TrackLogTest, AWriteThatFailsHalfwayLeavesTheOldLogWholeAndNoTemporaryFile) {
  const std::string old(100000, 'o');
  WriteLog(old + "\n");
  tb::TheSettings().MaxEntries = 0;
  {
    // The old log alone is twice this limit, so writing the new version must fail partway. The
    // limit ends with the block, before the checks.
    const testsupport::FileSizeLimit limit(50000);
    tb::LogTrack(Tracks(), false);
  }
  EXPECT_EQ(Log(), old + "\n");
  // A partly written file left behind would show up as a second name.
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"played.txt"});
}

TEST_F(TrackLogTest, TheScriptGetsTheLogAndThumbnailNamesAsTheyAre) {
  // Blanks, quotes, $( ), a semicolon and a leading dash could all be taken as syntax by a shell
  // or an option parser. The expected arguments are the raw names, one vector element for each.
  const std::string folder = (dir_.Path() / "My \"logs\" $(touch pwned); -x").string();
  fs::create_directories(folder);
  tb::Settings& s = tb::TheSettings();
  s.Filename = folder + "/-played's.txt";
  s.Script = "/usr/bin/true";
  s.HideScriptWindow = true;
  tb::LogTrack(Tracks(), false);
  s.Thumbnail = "Cover";
  // The picture takes the log's name with .jpg in place of .txt, and reaches the script as a
  // second argument after the log.
  s.ThumbnailFilename = tb::ThumbnailFileFor(s.Filename);
  s.HideScriptWindow = false;
  tb::LogTrack(Tracks(), false);
  ASSERT_EQ(sim_->ShellOpens().size(), 2U);
  EXPECT_EQ(sim_->ShellOpens()[0].target, "/usr/bin/true");
  EXPECT_EQ(sim_->ShellOpens()[0].arguments, std::vector<std::string>{s.Filename});
  EXPECT_EQ(sim_->ShellOpens()[0].show, desktop::SW_HIDE);
  EXPECT_EQ(sim_->ShellOpens()[1].arguments, (std::vector<std::string>{s.Filename, folder + "/-played's.jpg"}));
  EXPECT_EQ(sim_->ShellOpens()[1].show, desktop::SW_SHOWNORMAL);
}

// A real program, started for real, writes its arguments down, one a line.
TEST_F(TrackLogTest, AStartedScriptReceivesEachNameAsOneArgument) {
  const fs::path seen = dir_.Path() / "seen.txt";
  // The script writes to a .part file and renames it when done, so once seen.txt exists its
  // content is complete.
  const fs::path script = dir_.Write("on log.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                                 seen.string() + ".part'\nmv '" + seen.string() + ".part' '" +
                                                 seen.string() + "'\n");
  // The script is started directly, which needs its execute bit.
  fs::permissions(script, fs::perms::owner_all);
  tb::Settings& s = tb::TheSettings();
  s.Filename = (dir_.Path() / "-a \"b\" $(c).txt").string();
  s.Script = script.string();
  sim_->StartPrograms(true);
  tb::LogTrack(Tracks(), false);
  // The program runs on its own, so the test polls up to 500 times at 10 ms, about five seconds.
  for (int i = 0; i < 500 && !fs::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // A name split at its blanks would give several lines here.
  EXPECT_EQ(testsupport::ReadFile(seen), s.Filename + "\n");
}

class ThumbnailTest : public TrackLogTest {
 protected:
  void SetUp() override {
    TrackLogTest::SetUp();
    host_.GetLibrary().tracks[0].image = std::string(std::getenv("TB_SOURCE_DIR")) + "/examples/art/delta.jpg";
    // This lands in the log's own folder, so FolderNames lists it too.
    const auto settings = dir_.Write("Settings.INI", "[Cover]\nType=1\n");
    tb::Settings& s = tb::TheSettings();
    s.Thumbnail = "Cover";
    s.ThumbnailFilename = tb::ThumbnailFileFor(s.Filename);
    tb::LoadTrackLogThumbnail(tb::CIni(settings.string()), "Cover");
    fs::create_directories(tmp_.Path());
    // Unset and empty are both kept as an empty string, which TearDown turns into unset.
    saved_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    // Temporary files now go to a folder of the test's own, so TmpFiles does not count those of
    // other programs.
    setenv("TMPDIR", (tmp_.Path().string() + "/").c_str(), 1);
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a value left behind would reach later
    // tests.
    setenv("TMPDIR", saved_.c_str(), 1);
    if (saved_.empty()) unsetenv("TMPDIR");
    TrackLogTest::TearDown();
  }

  std::vector<fs::path> TmpFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(tmp_.Path())) files.push_back(entry.path());
    return files;
  }

  // A JPEG file starts with the marker FF D8, followed by the FF of the next marker.
  static bool IsJpeg(const fs::path& path) { return testsupport::ReadFile(path).starts_with("\xFF\xD8\xFF"); }

  testsupport::TempDir tmp_;
  std::string saved_;
};

TEST_F(ThumbnailTest, TheFixedNameHoldsTheCoverNextToTheLog) {
  tb::LogTrack(Tracks(), false);
  // The second call reuses the fixed name, so the folder still holds one picture.
  tb::LogTrack(Tracks(), false);
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Settings.INI", "played.jpg", "played.txt"}));
  EXPECT_TRUE(IsJpeg(dir_.Path() / "played.jpg"));
  EXPECT_TRUE(TmpFiles().empty());
}

TEST_F(ThumbnailTest, EachTemporaryNameIsOneNewJpegFileAndNoEmptyFileStays) {
  tb::TheSettings().UseTempThumbnailFilename = true;
  // A script is set so that the picture's name gets recorded, as argument 1 after the log's name.
  tb::TheSettings().Script = "/usr/bin/true";
  tb::LogTrack(Tracks(), false);
  tb::LogTrack(Tracks(), false);
  const auto files = TmpFiles();
  ASSERT_EQ(files.size(), 2U);
  for (const auto& file : files) {
    EXPECT_EQ(file.extension(), ".jpg");
    EXPECT_TRUE(IsJpeg(file));
  }
  ASSERT_EQ(sim_->ShellOpens().size(), 2U);
  EXPECT_NE(sim_->ShellOpens()[0].arguments.at(1), sim_->ShellOpens()[1].arguments.at(1));
  // The first picture outlives the second call, so a script still working on it keeps its file.
  EXPECT_TRUE(fs::exists(sim_->ShellOpens()[0].arguments.at(1)));
  // A track without art gives no picture, and its temporary file goes again.
  Play(1);
  tb::LogTrack(Tracks(), false);
  EXPECT_EQ(TmpFiles().size(), 2U);
}

}  // namespace
