#include "platform/registry/StoreFile.h"

#include <gtest/gtest.h>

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
  StoreFile file(blocker / "registry.ini", nullptr);
  EXPECT_NE(file.Access([](Hive&) { return true; }), StoreFile::Status::kOk);
}

}  // namespace
