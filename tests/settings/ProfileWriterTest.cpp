/*
 * Checks tb::WriteProfileString, which changes one key in a settings file and leaves the other
 * lines, the line ends and the encoding as they were. The table compares whole files before and
 * after a write, and reads the value back through tb::CIni. The remaining tests cover what
 * surrounds a write: line breaks in the value, permissions, unreadable files, several writers at
 * once and links.
 */
#include "settings/ProfileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

#include "settings/CIni.h"
#include "settings/ProfileFile.h"
#include "support/Unprivileged.h"
#include "support/TempDir.h"

namespace {

// The bytes of an ASCII text as UTF-16 with its byte-order mark.
std::string Utf16(std::string_view ascii, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : ascii) {
    // Each ASCII character becomes two bytes with the zero byte first or last, so 'A' is 00 41 in
    // big endian and 41 00 in little endian.
    out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return out;
}

// An empty before means that no file exists yet, not that there is an empty one.
struct WriteCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

class ProfileWriter : public ::testing::TestWithParam<WriteCase> {
 protected:
  testsupport::TempDir dir_;
};

TEST_P(ProfileWriter, ChangesOneKeyAndKeepsEveryOtherLine) {
  const auto& c = GetParam();
  const auto path = (dir_.Path() / "Settings.INI").string();
  if (!c.before.empty()) dir_.Write("Settings.INI", c.before);
  ASSERT_TRUE(tb::WriteProfileString(path, c.section, c.key, c.value));
  EXPECT_EQ(testsupport::ReadFile(path), c.after);
  // The default differs from each value written, so a key that is not found cannot pass for a
  // match.
  EXPECT_EQ(tb::CIni(path).GetString(c.section, c.key, "<missing>"), c.value);
}

// A replaced line is built anew: "  SKIN = Old ; note" becomes "SKIN=Blue", keeping the key's
// spelling but not the blanks or the note, which belongs to the value. A new key goes right after
// the section's last line with content, before the blank line. A new section is set off by a blank
// line, and a missing final line end is added first.
INSTANTIATE_TEST_SUITE_P(
    Settings, ProfileWriter,
    ::testing::Values(
        WriteCase{"newFile", "", "Skins", "Skin", "Blue", "[Skins]\nSkin=Blue\n"},
        WriteCase{"replaceKeepsSpellingAndNeighbours",
                  "; my settings\n[General]\nx=1\n\n[Skins]\n  SKIN = Old ; note\nEnableSound=True\n",
                  "skins", "Skin", "Blue",
                  "; my settings\n[General]\nx=1\n\n[Skins]\nSKIN=Blue\nEnableSound=True\n"},
        WriteCase{"newKeyAfterLastKeyOfSection", "[Skins]\na=1\n\n[Popup]\nb=2\n", "Skins", "Skin", "Blue",
                  "[Skins]\na=1\nSkin=Blue\n\n[Popup]\nb=2\n"},
        WriteCase{"newSectionAtEnd", "[Popup]\nb=2", "Skins", "EnableSound", "False",
                  "[Popup]\nb=2\n\n[Skins]\nEnableSound=False\n"},
        WriteCase{"crlfKept", "[Skins]\r\nSkin=Old\r\nx=1\r\n", "Skins", "Skin", "New",
                  "[Skins]\r\nSkin=New\r\nx=1\r\n"},
        WriteCase{"crlfNewSection", "[A]\r\nx=1\r\n", "Skins", "Skin", "New",
                  "[A]\r\nx=1\r\n\r\n[Skins]\r\nSkin=New\r\n"},
        WriteCase{"firstOfDuplicateSections", "[S]\nk=1\n[S]\nk=2\n", "S", "k", "3", "[S]\nk=3\n[S]\nk=2\n"},
        WriteCase{"commentedKeyIsNotTheKey", "[S]\n;k=1\n", "S", "k", "2", "[S]\n;k=1\nk=2\n"},
        // Files saved by other systems' editors keep their encoding.
        WriteCase{"utf8WithByteOrderMark", "\xEF\xBB\xBF[Skins]\r\nSkin=Old\r\n", "Skins", "Skin", "New",
                  "\xEF\xBB\xBF[Skins]\r\nSkin=New\r\n"},
        WriteCase{"utf16LittleEndian", Utf16("[Skins]\r\nSkin=Old\r\nx=1\r\n", false), "Skins", "Skin", "New",
                  Utf16("[Skins]\r\nSkin=New\r\nx=1\r\n", false)},
        WriteCase{"utf16BigEndian", Utf16("[Popup]\nPoll=200\n", true), "Popup", "EnableSound", "False",
                  Utf16("[Popup]\nPoll=200\nEnableSound=False\n", true)}),
    [](const auto& p) { return std::string(p.param.name); });

// Each line break in the value is written as a blank, so the text stays on the Skin line. Were it
// written as it is, it would open a Popup section and turn EnablePopup off.
TEST(ProfileWriterSafety, LineBreaksCannotInjectLines) {
  const testsupport::TempDir dir;
  const auto path = (dir.Path() / "s.ini").string();
  ASSERT_TRUE(tb::WriteProfileString(path, "Skins", "Skin", "Blue\n[Popup]\nEnablePopup=False"));
  const tb::CIni ini(path);
  EXPECT_TRUE(ini.GetBool("Popup", "EnablePopup", true));
  EXPECT_EQ(ini.GetString("Skins", "Skin", ""), "Blue [Popup] EnablePopup=False");
}

TEST(ProfileWriterSafety, KeepsPermissionsAndFailsCleanly) {
  const testsupport::TempDir dir;
  const auto path = dir.Write("s.ini", "[S]\nk=1\n").string();
  // The mode is narrower than usual, so a replacement file made with default permissions would
  // show up in the check below.
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(tb::WriteProfileString(path, "S", "k", "2"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The parent folders do not exist, and the write reports this by returning false.
  EXPECT_FALSE(tb::WriteProfileString((dir.Path() / "no" / "such" / "s.ini").string(), "S", "k", "1"));
}

// A file that exists but cannot be read is never taken as empty: the
// write-back fails and the file stays as it was.
TEST(ProfileWriterSafety, AFileThatCannotBeReadIsLeftAlone) {
  const testsupport::TempDir dir;
  // Writing a file below Settings.INI makes that name a folder, which exists but has no text to
  // read.
  const std::string folder = dir.Write("Settings.INI/inside", "").parent_path().string();
  EXPECT_FALSE(tb::WriteProfileString(folder, "S", "k", "1"));
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  const std::string big = "[S]\nk=1\n" + std::string(200000, ';') + "\n";
  const auto path = dir.Write("writeonly.ini", big);
  // The folder is open to every user, so a failed write comes from the unreadable file and not
  // from the folder. Mode 0200 lets the owner write but gives nobody the right to read.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  // As a user the permission bits bind (root reads any file).
  EXPECT_EQ(testsupport::RunUnprivileged([&] { return tb::WriteProfileString(path.string(), "S", "k", "2"); }), false);
  ::chmod(path.c_str(), 0600);
  // The read right was given back just above, so that the test can compare the content.
  EXPECT_EQ(testsupport::ReadFile(path), big);
}

// Twenty write-backs of twenty keys at once all survive: each reads, changes
// and replaces the file under the file's lock.
TEST(ProfileWriterSafety, ConcurrentWriteBacksOfDistinctKeysAllSurvive) {
  const testsupport::TempDir dir;
  const auto path = dir.Write("Settings.INI", "[Popup]\nPoll=333\n").string();
  std::vector<std::thread> writers;
  // Several threads count up here, so the counter has to be atomic.
  std::atomic<int> written = 0;
  for (int i = 0; i < 20; ++i) {
    // The number is captured by value, because the loop changes i while the threads run.
    writers.emplace_back([&, i] {
      if (tb::WriteProfileString(path, "Popup", "Key" + std::to_string(i), std::to_string(i))) ++written;
    });
  }
  // All writers have to end before the counter and the file are checked. Two that had read the
  // same old text would each write back a version without the other's key.
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(written, 20);
  // The cache is emptied so that the values below come from the final file.
  tb::ProfileCache::Reset();
  const tb::CIni ini(path);
  // The default -1 is outside the written values 0 to 19, so a lost key cannot look right.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ini.GetInt("Popup", "Key" + std::to_string(i), -1), i) << i;
  EXPECT_EQ(ini.GetInt("Popup", "Poll", 0), 333);
}

// A linked settings file is changed where it lives; the link stays a link.
TEST(ProfileWriterSafety, ALinkedFileIsWrittenThroughTheLink) {
  const testsupport::TempDir dir;
  const auto target = dir.Write("dotfiles/tunebeacon.ini", "[Popup]\nSkin=Old\n");
  std::filesystem::create_directories(dir.Path() / "config");
  const auto link = dir.Path() / "config" / "Settings.INI";
  // The relative target is resolved from the link's own folder, config, not from the current one.
  std::filesystem::create_symlink("../dotfiles/tunebeacon.ini", link);
  ASSERT_TRUE(tb::WriteProfileString(link.string(), "Popup", "Skin", "New"));
  // Replacing the file at the link's path would put a plain file there and leave the target with
  // the old skin.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(testsupport::ReadFile(target), "[Popup]\nSkin=New\n");
}

}  // namespace
