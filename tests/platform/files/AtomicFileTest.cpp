/*
 * Checks what a caller can rely on when a file is replaced as a whole: its content, its mode bits,
 * links that stay links, and a folder with nothing extra in it afterwards. The tests that write do
 * so in a temporary folder of their own and then read the disk back through ReadFile, ModeOf and
 * Names. The writer returns an error code, so EXPECT_FALSE around a call means that the write
 * succeeded.
 */
#include "platform/files/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Sorted because a directory iterator gives no fixed order, and the callers compare with literal
// lists. It does not descend, so "inside" below taken.png is not listed.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. If stat fails,
// the zeroed struct makes the result 0.
mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(WriteAtomically, ANewFileGetsTheModeLessTheUmask) {
  const testsupport::TempDir dir;
  // The umask belongs to the whole process, so the old one is put back before the checks. 027
  // takes write from the group and everything from others, which leaves 0640 for a.txt; 0600 has
  // none of those bits and stays as it is.
  const mode_t mask = ::umask(027);
  EXPECT_FALSE(files::WriteAtomically((dir.Path() / "a.txt").string(), "one"));
  EXPECT_FALSE(files::WriteAtomically((dir.Path() / "b.txt").string(), "two", 0600));
  ::umask(mask);
  EXPECT_EQ(testsupport::ReadFile(dir.Path() / "a.txt"), "one");
  EXPECT_EQ(ModeOf(dir.Path() / "a.txt"), 0640u);
  EXPECT_EQ(ModeOf(dir.Path() / "b.txt"), 0600u);
}

TEST(WriteAtomically, AnExistingFileKeepsItsModeAndLosesItsOldContent) {
  const testsupport::TempDir dir;
  // Longer than the new content, so that writing over it without truncating would leave a tail and
  // fail the comparison.
  const fs::path file = dir.Write("keep.ini", "a much longer old content than the new one");
  ::chmod(file.c_str(), 0604);
  EXPECT_FALSE(files::WriteAtomically(file.string(), "new"));
  EXPECT_EQ(testsupport::ReadFile(file), "new");
  EXPECT_EQ(ModeOf(file), 0604u);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"keep.ini"});
}

// A link (or a chain of them, relative or absolute) stays a link: the file
// at its end is replaced, in that file's folder.
TEST(WriteAtomically, ALinkedFileIsReplacedWhereItLives) {
  const testsupport::TempDir dir;
  const fs::path target = dir.Write("real/Settings.INI", "old");
  ::chmod(target.c_str(), 0640);
  fs::create_directories(dir.Path() / "links");
  fs::create_symlink("../real/Settings.INI", dir.Path() / "links" / "relative.ini");
  fs::create_symlink(dir.Path() / "links" / "relative.ini", dir.Path() / "chain.ini");
  // Each pass writes the link's own name, so content left from the pass before cannot satisfy the
  // check. The chain goes through an absolute link and then a relative one, which counts from the
  // folder links, not from the current folder.
  for (const char* link : {"links/relative.ini", "chain.ini"}) {
    const fs::path path = dir.Path() / link;
    EXPECT_FALSE(files::WriteAtomically(path.string(), link));
    EXPECT_TRUE(fs::is_symlink(path)) << link;
    EXPECT_EQ(testsupport::ReadFile(target), link);
    EXPECT_EQ(ModeOf(target), 0640u);
  }
  EXPECT_EQ(Names(dir.Path() / "real"), std::vector<std::string>{"Settings.INI"});
  EXPECT_EQ(fs::path(files::ResolveLinks((dir.Path() / "chain.ini").string())).lexically_normal(), target);
}

// A write that fails half way (the disk fills up) leaves the old file as it
// was and no temporary file beside it; so does a folder that is missing.
TEST(WriteAtomically, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const testsupport::TempDir dir;
  const fs::path file = dir.Write("picture.png", "the old picture");
  std::error_code error;
  {
    const testsupport::FileSizeLimit limit(4096);
    // Far more than the 4096 bytes allowed, so the write cannot complete. The limit's scope ends
    // before the checks run.
    error = files::WriteAtomically(file.string(), std::string(100000, 'x'));
  }
  EXPECT_EQ(error, std::errc::file_too_large);
  EXPECT_EQ(testsupport::ReadFile(file), "the old picture");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"picture.png"});

  EXPECT_EQ(files::WriteAtomically((dir.Path() / "none" / "a.png").string(), "x"),
            std::errc::no_such_file_or_directory);
  // A directory in the way cannot be replaced by a file.
  fs::create_directories(dir.Path() / "taken.png" / "inside");
  EXPECT_EQ(files::WriteAtomically((dir.Path() / "taken.png").string(), "x"), std::errc::is_a_directory);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"picture.png", "taken.png"}));
}

TEST(WriteAtomically, DescribeNamesTheFileAndTheReason) {
  EXPECT_EQ(files::Describe("/x/y.png", std::make_error_code(std::errc::no_space_on_device)),
            "/x/y.png: No space left on device");
}

// The suffix length is exact: "a1B2c" has five characters and "a1B2c34" seven, so both fail.
// "store.ini.lock" has only four after the dot, so a lock file is not mistaken for a leftover.
TEST(IsTemporaryFor, OnlyTheTargetsNameADotAndSixLettersOrDigits) {
  const struct {
    const char* name;
    bool temporary;
  } cases[] = {
      {"store.ini.a1B2c3", true},  {"store.ini.XXXXXX", true},   {"store.ini.lock", false},
      {"store.ini.a1B2c", false},  {"store.ini.a1B2c34", false}, {"store.ini.a1-2c3", false},
      {"store.ini_a1B2c3", false}, {"other.ini.a1B2c3", false},  {"store.ini", false},
  };
  for (const auto& c : cases) EXPECT_EQ(files::IsTemporaryFor(c.name, "store.ini"), c.temporary) << c.name;
}

}  // namespace
