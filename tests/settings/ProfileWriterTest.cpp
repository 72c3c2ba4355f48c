#include "settings/ProfileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "settings/CIni.h"
#include "support/TempDir.h"

namespace {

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
  EXPECT_EQ(tb::CIni(path).GetString(c.section, c.key, "<missing>"), c.value);
}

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
        WriteCase{"commentedKeyIsNotTheKey", "[S]\n;k=1\n", "S", "k", "2", "[S]\n;k=1\nk=2\n"}),
    [](const auto& p) { return std::string(p.param.name); });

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
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(tb::WriteProfileString(path, "S", "k", "2"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  EXPECT_FALSE(tb::WriteProfileString((dir.Path() / "no" / "such" / "s.ini").string(), "S", "k", "1"));
}

}  // namespace
