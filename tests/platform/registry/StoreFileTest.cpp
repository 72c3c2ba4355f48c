/*
 * Exercises the on-disk registry store in two ways: through the Reg calls on a scoped registry,
 * and through StoreFile::Access with a callback that works on the loaded Hive. The callback's
 * return value says whether the hive changed, and so whether the file is saved. The tests use a
 * temporary folder, run accesses and then check the files on disk and, for damaged stores, the
 * reports.
 */
#include "platform/registry/StoreFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/registry/Key.h"
#include "platform/registry/Registry.h"
#include "support/ScopedRegistry.h"

namespace {

using namespace registry;

constexpr std::string_view kDamaged = "TUNEBEACON-REGISTRY 1\n[HKEY_CURRENT_USER\\Software]\n\"A\"=\"unterminated\n";

TEST(StoreFile, ADamagedStoreIsSetAsideReportedAndNeverOverwritten) {
  testsupport::ScopedRegistry store;
  store.Folder().Write("registry.ini", kDamaged);

  Key key;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Fresh", KEY_WRITE, key.Put()), ERROR_SUCCESS);

  const auto aside = store.StoreFile().string() + ".corrupt";
  EXPECT_EQ(testsupport::ReadFile(aside), kDamaged);
  ASSERT_EQ(store.Reports().size(), 1u);
  EXPECT_NE(store.Reports()[0].find("line 3"), std::string::npos) << store.Reports()[0];
  EXPECT_NE(store.Reports()[0].find(aside), std::string::npos) << store.Reports()[0];
  EXPECT_NE(testsupport::ReadFile(store.StoreFile()).find("[HKEY_CURRENT_USER\\Software\\Fresh]"),
            std::string::npos);

  // The file is replaced behind the registry's back, so the next open has to read it again: the
  // key created above is gone and a second report is made. The first .corrupt file is kept, and
  // the new one gets the extra suffix .1.
  store.Folder().Write("registry.ini", "garbage");
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Fresh", KEY_READ, key.Put()), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(testsupport::ReadFile(aside), kDamaged);
  EXPECT_EQ(testsupport::ReadFile(aside + ".1"), "garbage");
  EXPECT_EQ(store.Reports().size(), 2u);
}

TEST(StoreFile, AnUnchangedAccessWritesNothing) {
  testsupport::TempDir dir;
  StoreFile file(dir.Path() / "sub" / "registry.ini", nullptr);
  EXPECT_EQ(file.Access([](Hive&) { return false; }), StoreFile::Status::kOk);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "sub" / "registry.ini"));
  // Returning true asks for a save, which here also has to create the missing folder sub.
  EXPECT_EQ(file.Access([](Hive& hive) {
    hive.Create("HKEY_CURRENT_USER\\A");
    return true;
  }),
            StoreFile::Status::kOk);
  EXPECT_EQ(testsupport::ReadFile(dir.Path() / "sub" / "registry.ini"),
            "TUNEBEACON-REGISTRY 1\n[HKEY_CURRENT_USER\\A]\n");
}

TEST(StoreFile, AStoreInAFolderThatCannotBeWrittenReportsTheFailure) {
  testsupport::TempDir dir;
  const auto blocker = dir.Write("file", "");
  // A regular file stands where the folder should be, so the path cannot be created whatever the
  // user's permissions are.
  StoreFile file(blocker / "registry.ini", nullptr);
  EXPECT_NE(file.Access([](Hive&) { return true; }), StoreFile::Status::kOk);
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
  return st.st_mode & 07777;
}

bool Adds(StoreFile& file, const char* key) {
  return file.Access([key](Hive& hive) {
    hive.Create(key);
    return true;
  }) == StoreFile::Status::kOk;
}

TEST(StoreFile, ASavedStoreKeepsItsModeAndANewOneIsPrivate) {
  testsupport::TempDir dir;
  const auto path = dir.Path() / "registry.ini";
  StoreFile file(path, nullptr);
  ASSERT_TRUE(Adds(file, "HKEY_CURRENT_USER\\A"));
  EXPECT_EQ(ModeOf(path) & 0077, 0u);
  ::chmod(path.c_str(), 0644);
  // The second save must carry over the mode set by chmod, not fall back to the private one of a
  // new store.
  ASSERT_TRUE(Adds(file, "HKEY_CURRENT_USER\\B"));
  EXPECT_EQ(ModeOf(path), 0644u);
}

// A killed save leaves its temporary file; the next access removes it, and
// nothing that merely looks like one.
TEST(StoreFile, TemporaryFilesOfKilledSavesAreRemovedUnderTheLock) {
  testsupport::TempDir dir;
  const std::string store(kStoreSignature);
  // The two files to be removed have six characters after the store's name and hold either the
  // signature or nothing. The kept ones each miss one condition: backup has six letters but other
  // content, other.ini is another store, and Ab12Cde has seven characters.
  const auto stale = dir.Write("registry.ini.Ab12Cd", store + "\n[HKEY_CURRENT_USER\\Half");
  const auto empty = dir.Write("registry.ini.000000", "");
  const auto users = dir.Write("registry.ini.backup", "my own copy");
  const auto other = dir.Write("other.ini.Ab12Cd", store + "\n");
  const auto longer = dir.Write("registry.ini.Ab12Cde", store + "\n");
  StoreFile file(dir.Path() / "registry.ini", nullptr);
  EXPECT_EQ(file.Access([](Hive&) { return false; }), StoreFile::Status::kOk);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_FALSE(std::filesystem::exists(empty));
  for (const auto& kept : {users, other, longer}) EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
}

// A store damaged beyond the bounds (one key 60,000 levels deep) is set
// aside as any damaged store is, and the access goes on with an empty one.
TEST(StoreFile, AStoreBeyondTheBoundsIsSetAside) {
  testsupport::ScopedRegistry store;
  std::string deep = std::string(kStoreSignature) + "\n[HKEY_CURRENT_USER";
  for (int i = 0; i < 60000; ++i) deep += "\\k";
  deep += "]\n";
  store.Folder().Write("registry.ini", deep);
  Key key;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Fresh", KEY_WRITE, key.Put()), ERROR_SUCCESS);
  EXPECT_EQ(testsupport::ReadFile(store.StoreFile().string() + ".corrupt"), deep);
  ASSERT_EQ(store.Reports().size(), 1u);
  EXPECT_NE(store.Reports()[0].find("line 2: a key is nested deeper than 512 levels"), std::string::npos)
      << store.Reports()[0];
}

}  // namespace
