/*
 * Checks how the list of FTP sites is read from a settings file. The Ftp section gives the count
 * or names another file to read instead, and each numbered section describes one site. Sections
 * are numbered from 1 but SiteAt counts from 0, so section "Ftp 1" is site 0. The tests load small
 * files through the fixture and look at the resulting sites and any warnings.
 */
#include "PublishingFixture.h"

namespace {

using SitesTest = PublishingFixture;

TEST_F(SitesTest, ReadsEverySiteKeyWithItsDefaults) {
  // Only one of the two announced sections exists. True and yes both switch a flag on, and the
  // backslash in CAFile is turned into a slash.
  LoadSites(
      "[Ftp]\nNumFtps=2\n"
      "[Ftp 1]\nAddress=ftp.example.org\nUsername=ann\nPassword=pw\nInitialDirectory=/www\nDescription=Home\n"
      "Filename=now.jpg\nSkin=Classic\nPort=2121\nPassiveMode=True\nUseTLS=yes\nCAFile=certs\\ca.pem\n");
  ASSERT_EQ(tb::SiteCount(), 2U);
  const auto site = tb::SiteAt(0);
  EXPECT_EQ(site->Address, "ftp.example.org");
  EXPECT_EQ(site->Username, "ann");
  EXPECT_EQ(site->Password, "pw");
  EXPECT_EQ(site->InitialDirectory, "/www/");
  EXPECT_EQ(site->Description, "Home");
  EXPECT_EQ(site->Filename, "now.jpg");
  EXPECT_EQ(site->Skin, "Classic");
  EXPECT_EQ(site->Port, 2121);
  EXPECT_TRUE(site->PassiveMode);
  EXPECT_TRUE(site->UseTLS);
  EXPECT_EQ(site->CAFile, "certs/ca.pem");

  // A missing section is a site of defaults.
  const auto empty = tb::SiteAt(1);
  EXPECT_EQ(empty->Address, "");
  EXPECT_EQ(empty->Description, "");
  EXPECT_EQ(empty->Filename, "");
  EXPECT_EQ(empty->Port, 21);
  EXPECT_FALSE(empty->PassiveMode);
  EXPECT_FALSE(empty->UseTLS);
  // An index outside the list gives a null pointer, unlike a site whose section is missing.
  EXPECT_EQ(tb::SiteAt(2), nullptr);
  EXPECT_EQ(tb::SiteAt(-1), nullptr);
}

TEST_F(SitesTest, DirectoryAndDescriptionRules) {
  struct Case {
    const char* keys;
    const char* directory;
    const char* description;
  };
  // A final slash is added only where one is lacking, and an empty directory stays empty. The
  // address stands in for a description that is not given.
  const Case cases[] = {
      {"Address=a.example\nInitialDirectory=/www\n", "/www/", "a.example"},
      {"Address=a.example\nInitialDirectory=/www/\n", "/www/", "a.example"},
      {"Address=a.example\nDescription=Mine\n", "", "Mine"},
      {"Description=Only\n", "", "Only"},
  };
  for (const Case& c : cases) {
    // Loading replaces the earlier list; otherwise the count would grow with each case.
    LoadSites(std::string("[Ftp]\nNumFtps=1\n[Ftp 1]\n") + c.keys);
    ASSERT_EQ(tb::SiteCount(), 1U) << c.keys;
    EXPECT_EQ(tb::SiteAt(0)->InitialDirectory, c.directory) << c.keys;
    EXPECT_EQ(tb::SiteDescriptions(), std::vector<std::string>{c.description}) << c.keys;
  }
}

TEST_F(SitesTest, NoSitesBelowOne) {
  // Zero, a negative count and an empty value all mean no sites, although a section for the first
  // one exists.
  for (const char* count : {"0", "-3", ""}) {
    LoadSites(std::string("[Ftp]\nNumFtps=") + count + "\n[Ftp 1]\nAddress=x\n");
    EXPECT_EQ(tb::SiteCount(), 0U) << count;
  }
}

TEST_F(SitesTest, SiteCountIsBounded) {
  // The largest 32-bit signed number is cut down to the limit, and the sites that are kept are
  // still read.
  LoadSites("[Ftp]\nNumFtps=2147483647\n[Ftp 1]\nAddress=x\n");
  EXPECT_EQ(tb::SiteCount(), static_cast<size_t>(tb::kMaxNumberedSections));
  EXPECT_EQ(tb::SiteAt(0)->Address, "x");
}

TEST_F(SitesTest, PortIsKeptAsWrittenEvenOutOfRange) {
  // 65557 is 65536 + 21, so storing it in 16 bits would quietly turn it into 21, the default port.
  LoadSites("[Ftp]\nNumFtps=1\n[Ftp 1]\nPort=65557\n");
  EXPECT_EQ(tb::SiteAt(0)->Port, 65557);
}

TEST_F(SitesTest, AlternativeFileIsReadWithPathRules) {
  dir_.Write("Sites/Remote.ini", "[Ftp]\nNumFtps=1\n[Ftp 1]\nAddress=alt.example\n");
  // The path differs from the file on disk in its backslashes and letter case and is still found.
  // The count of 5 in the main file is ignored in favour of the other file's 1.
  LoadSites("[Ftp]\nAlternativeINI=" + dir_.Path().string() + "\\sites\\remote.INI\nNumFtps=5\n");
  ASSERT_EQ(tb::SiteCount(), 1U);
  EXPECT_EQ(tb::SiteAt(0)->Description, "alt.example");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SitesTest, MissingAlternativeFileWarnsAndLeavesNoSites) {
  const std::string missing = dir_.Path().string() + "/nowhere.ini";
  // The main file has a usable site of its own, but it does not serve as a fallback.
  LoadSites("[Ftp]\nAlternativeINI=" + missing + "\nNumFtps=1\n[Ftp 1]\nAddress=x\n");
  EXPECT_EQ(tb::SiteCount(), 0U);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"The FTP configuration INI file '" + missing + "' does not exist!"});
  EXPECT_EQ(sim_->MessageBoxes()[0].type & desktop::MB_ICONMASK, desktop::MB_ICONEXCLAMATION);
}

}  // namespace
