/*
 * Checks how the sections of the settings file fill a Settings structure, and how site lists and
 * the thumbnail file name are derived. The Read functions change the structure they are given, and
 * enable flags already set in it decide how much of a section is taken. Several tests therefore
 * read the same file twice, with the flag off and then on. The fixture writes a temporary
 * Settings.INI for CIni to parse, and clears the profile cache before each test.
 */
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include "settings/ProfileFile.h"
#include "support/TempDir.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { tb::ProfileCache::Reset(); }

  // Each call writes the same file name, so a second call within one test needs a ProfileCache
  // reset before it.
  tb::CIni Ini(std::string_view content) { return tb::CIni(dir_.Write("Settings.INI", content).string()); }

  testsupport::TempDir dir_;
};

TEST_F(SettingsTest, NoFileGivesEveryDefault) {
  const tb::CIni none((dir_.Path() / "none.ini").string());
  tb::Settings s;
  tb::ReadPopupSettings(none, "Popup", s);
  tb::ReadSkinsSettings(none, "Skins", "/opt/tb/", s);
  tb::ReadLoggingSettings(none, "Logging", s);
  tb::ReadPasteSettings(none, "Paste", s);
  const tb::Settings d;
  EXPECT_TRUE(s.EnablePopup);
  EXPECT_EQ(s.Poll, 333);
  EXPECT_EQ(s.PopupAtEnd, 10000);
  EXPECT_EQ(s.Skin, "Adaptive");
  EXPECT_TRUE(s.Topmost);
  EXPECT_TRUE(s.EnableSound);
  EXPECT_TRUE(s.EnableToolTips);
  EXPECT_TRUE(s.AutoFTP.empty());
  EXPECT_EQ(s.JpegQualityOnSave, 100);
  // The default is the program folder passed in, followed by Skins/.
  EXPECT_EQ(s.Path, "/opt/tb/Skins/");
  EXPECT_FALSE(s.Random);
  EXPECT_FALSE(s.EnableLogging);
  EXPECT_EQ(s.MSNTokens, "<Name> - <Album>  [Time: <Duration> | <Bitrate> kbps <Type> | <FileSize>]");
  EXPECT_EQ(s.MaxEntries, 50);
  EXPECT_EQ(s.NumPastes, 0);
  EXPECT_TRUE(s.ShowHotkey.empty() && s.ToggleHotkey.empty() && s.ToggleSound.empty());
}

TEST_F(SettingsTest, DisabledPopupReadsOnlyPoll) {
  const auto ini = Ini("[Popup]\nPoll=100\nSkin=Blue\nShowHotkey=ctrl+p\nTopmost=false\n");
  tb::Settings s;
  // This flag is an input to the read. Skin, ShowHotkey and Topmost are all in the file, yet they
  // keep their defaults while it is false.
  s.EnablePopup = false;
  tb::ReadPopupSettings(ini, "Popup", s);
  EXPECT_EQ(s.Poll, 100);
  EXPECT_EQ(s.Skin, "Adaptive");
  EXPECT_TRUE(s.ShowHotkey.empty());
  EXPECT_TRUE(s.Topmost);

  s.EnablePopup = true;
  tb::ReadPopupSettings(ini, "Popup", s);
  EXPECT_EQ(s.Skin, "Blue");
  EXPECT_EQ(s.ShowHotkey, "ctrl+p");
  EXPECT_FALSE(s.Topmost);
}

TEST_F(SettingsTest, PopupListsAndTexts) {
  const auto ini = Ini(
      "[Popup]\nAutoFTP=3;1, 3 0 -2\nIncludeExtensions=mp3, WMA\nExcludeExtensions=MP3,Wma\n"
      "PopupOnFullscreen=OnHotkey\n");
  tb::Settings s;
  tb::ReadPopupSettings(ini, "Popup", s);
  // The entries are 3, 1, 3, 0 and -2. The repeated 3 is dropped, 0 and -2 are left out, and the
  // rest is sorted.
  EXPECT_EQ(s.AutoFTP, (std::vector<int>{1, 3}));
  // Extensions are lower-cased and split at the comma, but not trimmed: the blank after the comma
  // stays part of " wma".
  EXPECT_EQ(s.IncludeExtensions, (std::vector<std::string>{"mp3", " wma"}));
  EXPECT_EQ(s.ExcludeExtensions, (std::vector<std::string>{"mp3", "wma"}));
  EXPECT_EQ(s.PopupOnFullscreen, "onhotkey");
}

TEST(SiteList, SplitsAtEverySeparatorAndSorts) {
  EXPECT_EQ(tb::ParseSiteList("3;1, 3 0 -2"), (std::vector<int>{1, 3}));
  // Colon, tab and comma all separate entries; x yields no number, and 07 counts as 7.
  EXPECT_EQ(tb::ParseSiteList("2:1\t4,x,07"), (std::vector<int>{1, 2, 4, 7}));
  EXPECT_TRUE(tb::ParseSiteList("").empty());
}

TEST_F(SettingsTest, SkinsFolderAlwaysEndsWithASeparator) {
  struct Case {
    const char* value;
    const char* expected;
  };
  // Backslashes become slashes, and a closing slash is added just where it is missing, so D:\Skins
  // with and without the final backslash gives the same folder.
  const Case cases[] = {
      {"D:\\Skins", "D:/Skins/"}, {"D:\\Skins\\", "D:/Skins/"}, {"/srv/skins", "/srv/skins/"}, {"", "/opt/tb/Skins/"}};
  for (const auto& c : cases) {
    // Every round rewrites the same file, so without this a later round could be given the content
    // of an earlier one.
    tb::ProfileCache::Reset();
    const auto ini = Ini(std::string("[Skins]\nPath=") + c.value + "\n");
    tb::Settings s;
    tb::ReadSkinsSettings(ini, "Skins", "/opt/tb/", s);
    EXPECT_EQ(s.Path, c.expected) << c.value;
  }
}

TEST_F(SettingsTest, LoggingIsReadOnlyWhenEnabled) {
  const auto ini = Ini(
      "[Logging]\nMSNSupport=1\nMSNTokens=<Artist>\nFilename=/logs/played.txt\nThumbnail=Thumb\n"
      "LiveMessengerArtist=<Name>\nMaxEntries=0\n");
  tb::Settings s;
  tb::ReadLoggingSettings(ini, "Logging", s);
  EXPECT_FALSE(s.MSNSupport);
  EXPECT_TRUE(s.Filename.empty());

  s.EnableLogging = true;
  tb::ReadLoggingSettings(ini, "Logging", s);
  EXPECT_TRUE(s.MSNSupport);
  EXPECT_EQ(s.MSNTokens, "<Artist>");
  EXPECT_EQ(s.LiveMessengerArtist, "<Artist>") << "read only with LiveMessengerSupport";
  // An explicit 0 is kept and not replaced by the default of 50.
  EXPECT_EQ(s.MaxEntries, 0);
  // The name is built from Filename with .txt replaced by .jpg; the value Thumb does not show up
  // in it.
  EXPECT_EQ(s.ThumbnailFilename, "/logs/played.jpg");
}

TEST(ThumbnailFile, ReplacesTheExtensionOfTheFileName) {
  struct Case {
    const char* log;
    const char* expected;
  };
  // The extension is sought after the last slash or backslash, so the dot in .config is ignored. A
  // dot that begins the file name does not start an extension: .played gains .jpg instead of being
  // replaced. With several dots the last one counts, so a.b.c becomes a.b.jpg.
  const Case cases[] = {
      {"C:\\logs\\played.txt", "C:\\logs\\played.jpg"},
      {"C:\\logs\\played", "C:\\logs\\played.jpg"},
      {"/logs/played.txt", "/logs/played.jpg"},
      {"/logs/played", "/logs/played.jpg"},
      {".played", ".played.jpg"},
      {"/home/me/.config/played", "/home/me/.config/played.jpg"},
      {"/home/me/.played", "/home/me/.played.jpg"},
      {"a.b.c", "a.b.jpg"},
      {"", ".jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(tb::ThumbnailFileFor(c.log), c.expected) << c.log;
}

TEST_F(SettingsTest, PasteCountOnlyWhenEnabled) {
  const auto ini = Ini("[Paste]\nNumPastes=3\n");
  tb::Settings s;
  // With the flag off, the 3 in the file is ignored and the count stays 0.
  s.EnablePaste = false;
  tb::ReadPasteSettings(ini, "Paste", s);
  EXPECT_EQ(s.NumPastes, 0);
  s.EnablePaste = true;
  tb::ReadPasteSettings(ini, "Paste", s);
  EXPECT_EQ(s.NumPastes, 3);
}

TEST_F(SettingsTest, PasteCountIsBounded) {
  tb::Settings s;
  // The largest 32-bit value is cut down to the limit, which bounds the number of paste sections a
  // file can ask for.
  tb::ReadPasteSettings(Ini("[Paste]\nNumPastes=2147483647\n"), "Paste", s);
  EXPECT_EQ(s.NumPastes, tb::kMaxNumberedSections);
}

}  // namespace
