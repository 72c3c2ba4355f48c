/*
 * Checks how the settings file is located and how a single setting is written back into it, using
 * real files below an isolated home. The search answer is process-wide state: once
 * MainSettingsPath has answered, it repeats that answer until ResetSettingsFile is called or a
 * write-back moves on to the per-user file. The expected order is the override variable, the
 * per-user file, then the file in the documents folder, with the system-wide name as the fallback.
 * Tests that write back first name a file and section with RememberWriteBackTarget, then call
 * WriteBackSetting and compare the text on disk.
 */
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "settings/CIni.h"
#include "settings/ProfileFile.h"
#include "support/FileSizeLimit.h"
#include "support/IsolatedHome.h"

namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The located path and the cached profiles outlive a test, but every test has its own home_.
    // Anything left over would answer for files of the test before.
    tb::ResetSettingsFile();
    tb::ProfileCache::Reset();
  }
  // Runs before home_ is destroyed, so the remembered path does not outlast the home it points
  // into.
  void TearDown() override { tb::ResetSettingsFile(); }

  std::string PerUser() const { return home_.ConfigHome() + "/Tunebeacon/Settings.INI"; }
  std::string InDocuments() const { return home_.Home() + "/Documents/Tunebeacon/Settings.INI"; }
  std::string SystemWide() const { return home_.SystemConfig() + "/Tunebeacon.INI"; }
  // Makes missing parent folders and replaces an existing file. The temporary stream closes at the
  // end of its statement, so the content is on disk when this returns.
  static void Write(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << content;
  }

  testsupport::IsolatedHome home_;
};

TEST_F(SettingsFileTest, WithNoFileTheSystemWideNameIsUsedAndThePerUserFolderMade) {
  // This call has to come first: locating the file is also what makes the per-user folder checked
  // next.
  EXPECT_EQ(tb::MainSettingsPath(), SystemWide());
  EXPECT_TRUE(fs::is_directory(home_.ConfigHome() + "/Tunebeacon"));
  EXPECT_FALSE(fs::exists(home_.Home() + "/Documents/Tunebeacon"));
}

TEST_F(SettingsFileTest, PerUserFileWinsOverDocumentsFile) {
  Write(InDocuments(), "[Popup]\nPoll=1\n");
  EXPECT_EQ(tb::MainSettingsPath(), InDocuments());
  // Without this reset the documents path just found would be repeated and the new per-user file
  // never noticed.
  tb::ResetSettingsFile();
  Write(PerUser(), "[Popup]\nPoll=2\n");
  EXPECT_EQ(tb::MainSettingsPath(), PerUser());
}

TEST_F(SettingsFileTest, DocumentsFolderFollowsUserDirs) {
  // $HOME stands literally in the file, and the expected path has it expanded to the isolated
  // home.
  Write(home_.ConfigHome() + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  Write(home_.Home() + "/Papers/Tunebeacon/Settings.INI", "");
  EXPECT_EQ(tb::MainSettingsPath(), home_.Home() + "/Papers/Tunebeacon/Settings.INI");
}

TEST_F(SettingsFileTest, TheOverrideVariableNamesTheFileInPlaceOfTheSearch) {
  Write(PerUser(), "[Popup]\nPoll=2\n");
  const std::string other = home_.Dir().Path() / "run.ini";
  Write(other, "[Popup]\nSkin=Old\n");
  home_.Set(tb::kSettingsOverrideVariable, other);
  EXPECT_EQ(tb::MainSettingsPath(), other);
  tb::RememberWriteBackTarget(other, "Popup");
  ASSERT_TRUE(tb::WriteBackSetting("Skin", "Blue"));
  EXPECT_EQ(testsupport::ReadFile(other), "[Popup]\nSkin=Blue\n");
  EXPECT_EQ(testsupport::ReadFile(PerUser()), "[Popup]\nPoll=2\n");

  // The override path was remembered by the first lookup, so changing the variable alone would not
  // start a new search.
  tb::ResetSettingsFile();
  home_.Set(tb::kSettingsOverrideVariable, "");
  EXPECT_EQ(tb::MainSettingsPath(), PerUser());
}

TEST_F(SettingsFileTest, LocatedPathIsRemembered) {
  EXPECT_EQ(tb::MainSettingsPath(), SystemWide());
  // This file would win a fresh search. It is created after the first lookup to show that no
  // second search takes place.
  Write(PerUser(), "");
  EXPECT_EQ(tb::MainSettingsPath(), SystemWide());
}

TEST_F(SettingsFileTest, WriteBackGoesIntoTheRememberedSection) {
  Write(PerUser(), "; mine\n[Popup]\nSkin=Old\nPoll=200\n");
  tb::RememberWriteBackTarget(PerUser(), "Popup");
  ASSERT_TRUE(tb::WriteBackSetting("Skin", "Blue"));
  // Only the value of Skin changes; the comment line, the order of the keys and Poll stay as they
  // were.
  EXPECT_EQ(testsupport::ReadFile(PerUser()), "; mine\n[Popup]\nSkin=Blue\nPoll=200\n");
}

TEST_F(SettingsFileTest, WriteBackWithoutTargetWritesNothing) {
  EXPECT_FALSE(tb::WriteBackSetting("Skin", "Blue"));
  EXPECT_FALSE(fs::exists(PerUser()));
}

TEST_F(SettingsFileTest, SystemWideTargetIsCopiedToThePerUserFile) {
  Write(SystemWide(), "[Popup]\nPoll=250\n");
  EXPECT_EQ(tb::MainSettingsPath(), SystemWide());
  tb::RememberWriteBackTarget(SystemWide(), "Popup");
  // A system-wide target is not edited in place. Its content goes to the per-user file, and the
  // setting is added there.
  ASSERT_TRUE(tb::WriteBackSetting("EnableSound", "False"));

  EXPECT_EQ(testsupport::ReadFile(SystemWide()), "[Popup]\nPoll=250\n");
  // The first lookup remembered the system-wide path, and there was no reset since, so the
  // write-back itself must have switched the remembered path.
  EXPECT_EQ(tb::MainSettingsPath(), PerUser());
  const tb::CIni copy(PerUser());
  // The defaults 0 and true differ from the expected values, so a key missing from the copy would
  // fail here.
  EXPECT_EQ(copy.GetInt("Popup", "Poll", 0), 250);
  EXPECT_FALSE(copy.GetBool("Popup", "EnableSound", true));
}

TEST_F(SettingsFileTest, MissingFallbackStartsAPerUserFile) {
  // No file exists under the system-wide name, so there is nothing to copy and the new per-user
  // file holds just the section and the key.
  tb::RememberWriteBackTarget(SystemWide(), "Popup");
  ASSERT_TRUE(tb::WriteBackSetting("Skin", "Blue"));
  EXPECT_EQ(testsupport::ReadFile(PerUser()), "[Popup]\nSkin=Blue\n");
  EXPECT_FALSE(fs::exists(SystemWide()));
}

// The user's own file made read-only is the user's "do not touch": it stays
// as it is, even for root, and the trace says why.
TEST_F(SettingsFileTest, AReadOnlyPerUserFileIsNotRewrittenAndTheFailureIsTraced) {
  Write(PerUser(), "[Popup]\nSkin=Mine\n");
  // Root may open a file for writing whatever its mode, so the refusal has to come from looking at
  // the mode, not from a failed open.
  ASSERT_EQ(::chmod(PerUser().c_str(), 0444), 0);
  tb::RememberWriteBackTarget(PerUser(), "Popup");
  home_.Set("TUNEBEACON_DEBUG", "1");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(tb::WriteBackSetting("Skin", "Blue"));
  const std::string trace = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(testsupport::ReadFile(PerUser()), "[Popup]\nSkin=Mine\n");
  EXPECT_NE(trace.find("The setting Skin was not written: " + PerUser() + " is read-only"), std::string::npos)
      << trace;
}

// A write-back that fails (here the disk is full) leaves the file and is
// traced with the system's reason.
TEST_F(SettingsFileTest, AFailedWriteBackIsTracedWithItsReason) {
  // The content is 18 + 8000 + 1 = 8019 bytes, well above the 4096 byte limit set below. Blue is
  // as long as Mine, so the rewritten file would be just as large and cannot be completed.
  const std::string before = "[Popup]\nSkin=Mine\n" + std::string(8000, ';') + "\n";
  Write(PerUser(), before);
  tb::RememberWriteBackTarget(PerUser(), "Popup");
  home_.Set("TUNEBEACON_DEBUG", "1");
  ::testing::internal::CaptureStderr();
  bool written = true;
  {
    // The limit covers the write-back alone; it ends with the block, before the trace and the file
    // are examined.
    const testsupport::FileSizeLimit limit(4096);
    written = tb::WriteBackSetting("Skin", "Blue");
  }
  const std::string trace = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(written);
  EXPECT_EQ(testsupport::ReadFile(PerUser()), before);
  EXPECT_NE(trace.find("The setting Skin could not be written to " + PerUser() + ": File too large"),
            std::string::npos)
      << trace;
}

// A settings file saved as UTF-16 is read like any other and written back in
// UTF-16.
TEST_F(SettingsFileTest, AUtf16SettingsFileIsReadAndKeepsItsEncoding) {
  // Builds little-endian UTF-16 by hand: the byte order mark FF FE, then the low byte before the
  // high byte of each unit. U+00E9 becomes E9 00 here and is expected back as UTF-8, C3 A9.
  std::string utf16 = "\xFF\xFE";
  for (const char16_t unit : std::u16string(u"[Popup]\r\nSkin=Caf\u00E9\r\n")) {
    utf16 += static_cast<char>(unit & 0xFF);
    utf16 += static_cast<char>(unit >> 8);
  }
  Write(PerUser(), utf16);
  EXPECT_EQ(tb::CIni(PerUser()).GetString("Popup", "Skin", ""), "Caf\xC3\xA9");
  tb::RememberWriteBackTarget(PerUser(), "Popup");
  ASSERT_TRUE(tb::WriteBackSetting("EnableSound", "False"));
  const std::string after = testsupport::ReadFile(PerUser());
  ASSERT_TRUE(after.starts_with("\xFF\xFE")) << after;
  // Drops the cached profile so that the next two checks parse the bytes that were really written.
  tb::ProfileCache::Reset();
  EXPECT_EQ(tb::CIni(PerUser()).GetString("Popup", "Skin", ""), "Caf\xC3\xA9");
  EXPECT_FALSE(tb::CIni(PerUser()).GetBool("Popup", "EnableSound", true));
}

}  // namespace
