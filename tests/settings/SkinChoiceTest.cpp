/*
 * Checks which folders count as skins, how random picks avoid repeats, and how a choice of skin or
 * sound reaches the settings file. The functions share process-wide state: the current settings,
 * the skin lists and the remembered write-back target. The fixture resets all of it before and
 * after each test. A selection changes the settings in memory and writes the same value to the
 * remembered file.
 */
#include "settings/SkinChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "settings/ProfileFile.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "support/IsolatedHome.h"

namespace {

class SkinChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tb::ResetSettings();
    tb::ResetSettingsFile();
    tb::ClearSkinLists();
    tb::ProfileCache::Reset();
    // Must follow ResetSettings, which would undo it. The closing slash is needed because skin
    // names are appended directly.
    tb::TheSettings().Path = (home_.Dir().Path() / "Skins").string() + "/";
    for (const char* name : {"Blue", "Green", "Red"}) home_.Dir().Write(std::string("Skins/") + name + "/Config.INI", "");
    // Two decoys: a folder without Config.INI and a file lying directly in the skins folder.
    // Neither may be listed.
    home_.Dir().Write("Skins/NotASkin/readme.txt", "");
    home_.Dir().Write("Skins/loose.ini", "");
  }
  void TearDown() override {
    tb::ResetSettings();
    tb::ResetSettingsFile();
    tb::ClearSkinLists();
  }

  testsupport::IsolatedHome home_;
};

TEST_F(SkinChoiceTest, EnumeratesFoldersWithAConfigFile) {
  // The stale entry shows that the list is replaced, not extended. Sorting follows because
  // directory order is not fixed.
  std::vector<std::string> list{"stale"};
  EXPECT_EQ(tb::EnumerateSkins(list), 3u);
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<std::string>{"Blue", "Green", "Red"}));
  EXPECT_EQ(tb::SkinFilePath("Blue"), tb::TheSettings().Path + "Blue/Config.INI");
  EXPECT_EQ(tb::SkinFilePath(), tb::TheSettings().Path + "Adaptive/Config.INI");
}

TEST_F(SkinChoiceTest, RandomPoolUsesEverySkinOnceBeforeARepeat) {
  for (uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
    tb::ClearSkinLists();
    tb::SeedSkinRandom(seed);
    std::set<std::string> seen;
    // With three skins, three draws must give three different names; a repeat would leave the set
    // smaller.
    for (int i = 0; i < 3; ++i) seen.insert(tb::PickRandomSkin());
    EXPECT_EQ(seen.size(), 3u) << "seed " << seed;
    EXPECT_TRUE(seen.contains(tb::PickRandomSkin())) << "the fourth draws from a refilled pool";
    EXPECT_TRUE(seen.contains(tb::TheSettings().Skin));
  }
}

TEST_F(SkinChoiceTest, RandomWithNoSkinsKeepsTheCurrentSkin) {
  // This folder is not created, so there is nothing to draw from.
  tb::TheSettings().Path = (home_.Dir().Path() / "Empty").string() + "/";
  tb::TheSettings().Skin = "Mine";
  EXPECT_EQ(tb::PickRandomSkin(), "Mine");
  EXPECT_EQ(tb::TheSettings().Skin, "Mine");
}

TEST_F(SkinChoiceTest, SelectSkinAndSwitchSoundWriteBack) {
  const std::string settings = home_.ConfigHome() + "/Tunebeacon/Settings.INI";
  home_.Dir().Write("home/.config/Tunebeacon/Settings.INI", "[Popup]\nPoll=100\n");
  tb::RememberWriteBackTarget(settings, "Popup");
  tb::SkinsMenuList() = {"Blue", "Green"};

  tb::SelectSkin(1);
  EXPECT_EQ(tb::TheSettings().Skin, "Green");
  tb::SwitchSound();
  EXPECT_FALSE(tb::TheSettings().EnableSound);
  // Keys new to the section are added at its end in the order they were written; Poll stays
  // untouched.
  EXPECT_EQ(testsupport::ReadFile(settings), "[Popup]\nPoll=100\nSkin=Green\nEnableSound=False\n");
  tb::SwitchSound();
  EXPECT_EQ(testsupport::ReadFile(settings), "[Popup]\nPoll=100\nSkin=Green\nEnableSound=True\n");

  // The list has two entries, so 5 is out of range and the selection stays as it is.
  tb::SelectSkin(5);
  EXPECT_EQ(tb::TheSettings().Skin, "Green");
}

TEST_F(SkinChoiceTest, RandomSelectionIsWrittenBack) {
  const std::string settings = home_.ConfigHome() + "/Tunebeacon/Settings.INI";
  tb::RememberWriteBackTarget(settings, "Popup");
  // -1 asks for a random skin. Adaptive is no folder here, so any real pick differs from that
  // default.
  tb::SelectSkin(-1);
  EXPECT_NE(tb::TheSettings().Skin, "Adaptive");
  EXPECT_EQ(testsupport::ReadFile(settings), "[Popup]\nSkin=" + tb::TheSettings().Skin + "\n");
}

}  // namespace
