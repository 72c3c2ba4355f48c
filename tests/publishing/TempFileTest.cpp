/*
 * Checks the life of the temporary file that holds an upload. The fixture redirects TMPDIR to a
 * folder of its own, so the tests can see exactly what is created and what is left behind.
 * Ownership moves with the object, and the file disappears with the object that holds it last.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "publishing/TempFile.h"
#include "support/TempDir.h"

// The upload's temporary file: private, written in place, removed by its
// last owner.
namespace {

namespace fs = std::filesystem;

class TempFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An unset variable leaves saved_ empty, so TearDown can unset it again and not leave it set
    // to an empty string.
    if (const char* saved = std::getenv("TMPDIR")) saved_ = saved;
    setenv("TMPDIR", tmp_.Path().c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  testsupport::TempDir tmp_;
  std::optional<std::string> saved_;
};

TEST_F(TempFileTest, IsPrivateAndWrittenInPlaceAndRemovedByItsLastOwner) {
  std::string path;
  {
    tb::TempFile file = tb::TempFile::Create();
    ASSERT_TRUE(file.Valid());
    path = file.Path();
    EXPECT_EQ(fs::path(path).parent_path(), tmp_.Path());
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Readable and writable by the owner alone, from the moment of creation and before any content
    // is written.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 0);

    const std::vector<std::uint8_t> longer{1, 2, 3, 4, 5};
    const std::vector<std::uint8_t> shorter{9, 8};
    EXPECT_TRUE(file.Write(longer));
    // The shorter write has to cut the file: without that, 9, 8, 3, 4, 5 would remain.
    EXPECT_TRUE(file.Write(shorter));
    EXPECT_EQ(testsupport::ReadFile(path), std::string("\x09\x08"));
    // Only this file: the write leaves nothing beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp_.Path()), fs::directory_iterator()), 1);

    // The moved-from object must not delete the file or write to it; taken removes it when the
    // block ends.
    const tb::TempFile taken = std::move(file);
    EXPECT_FALSE(file.Valid());
    EXPECT_FALSE(file.Write(shorter));
    EXPECT_EQ(taken.Path(), path);
    EXPECT_TRUE(fs::exists(path));
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::is_empty(tmp_.Path()));
}

TEST_F(TempFileTest, AWriteToAFileThatIsGoneFails) {
  const tb::TempFile file = tb::TempFile::Create();
  ASSERT_TRUE(file.Valid());
  fs::remove(file.Path());
  // Writing does not create the file anew, so nothing reappears at a path that was already
  // removed.
  EXPECT_FALSE(file.Write(std::vector<std::uint8_t>{1}));
  EXPECT_FALSE(fs::exists(file.Path()));
}

}  // namespace
