/*
 * Calls tb::LoadSettings directly on small settings files and checks what it leaves behind: the
 * settings, the registered hotkeys, the poll timer, message boxes and the file that later changes
 * are written to. Two tests put their own functions in place of the feature loaders to observe the
 * order of loading and what a fatal failure does to it. The simulated clock is not advanced, so
 * timer due times can be compared exactly.
 */
#include "controller/LoadSettings.h"

#include "ControllerFixture.h"
#include "controller/Monitor.h"
#include "platform/desktop/Clock.h"
#include "report/Report.h"

namespace {

class LoadSettingsTest : public ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    // Replaces the build folder set by the base class, so the default skin path has a fixed value
    // to compare: this folder plus "Skins/".
    tb::Plugin().moduleFolder = "/opt/tunebeacon/";
  }
};

TEST_F(LoadSettingsTest, NoSettingsFileRunsOnTheDefaults) {
  tb::LoadSettings();
  const auto& s = tb::TheSettings();
  EXPECT_TRUE(s.EnablePopup);
  EXPECT_EQ(s.Poll, 333);
  EXPECT_EQ(s.Skin, "Adaptive");
  EXPECT_FALSE(s.EnableLogging);
  EXPECT_EQ(s.Path, "/opt/tunebeacon/Skins/");
  EXPECT_TRUE(RegisteredKeys().empty());
  EXPECT_TRUE(sim_->MessageBoxes().empty());
  EXPECT_EQ(tb::MainSettingsPath(), home_.SystemConfig() + "/Tunebeacon.INI");
  EXPECT_TRUE(PollTimerSet());
  // No time has passed since the timer was armed, so it is due exactly one default poll interval
  // of 333 ms from now.
  EXPECT_EQ(desktop::Desktop::Instance().Timers().NextDue(), desktop::Now() + 333);
}

TEST_F(LoadSettingsTest, FeaturesAreLoadedInOrderWithTheirSwitchesAndSections) {
  WriteSettings("[General]\nEnablePaste=no\nEnableLogging=yes\nEnableMediaCentreMultiMediaKeys=1\n");
  std::vector<std::string> calls;
  // Each recorder copies its name but refers to the local list of calls, so it must not run after
  // the test body. TearDown resets the loaders.
  auto record = [&calls](const char* name) {
    return [&calls, name](bool enabled, const tb::CIni&, const std::string& section) {
      calls.push_back(std::string(name) + ":" + (enabled ? "on" : "off") + ":" + section);
    };
  };
  auto& loaders = tb::FeatureLoaders::Instance();
  loaders.mediaKeys = record("keys");
  loaders.paste = record("paste");
  loaders.popup = record("popup");
  loaders.logging = record("logging");
  loaders.skins = record("skins");
  loaders.ftp = record("ftp");
  loaders.nowPlaying = record("nowplaying");
  tb::LoadSettings();
  // The file sets three switches, written as "no", "yes" and "1". The other four features have no
  // switch in it and are reported as on.
  EXPECT_EQ(calls, (std::vector<std::string>{"keys:on:MediaCentreMultiMediaKeys", "paste:off:Paste",
                                             "popup:on:Popup", "logging:on:Logging", "skins:on:Skins",
                                             "ftp:on:Ftp", "nowplaying:on:NowPlaying"}));
}

TEST_F(LoadSettingsTest, AFatalMediaKeyFailureEndsStartUpBeforeTheLaterModules) {
  WriteSettings("[General]\nEnablePaste=no\n[Paste]\nNumPastes=1\n[Paste 1]\nHotkey=ctrl+1\n");
  bool pasteLoaded = false;
  auto& loaders = tb::FeatureLoaders::Instance();
  // The media key loader comes first, and FatalError leaves it by throwing FatalAbort, which
  // passes through LoadSettings to the test.
  loaders.mediaKeys = [](bool, const tb::CIni&, const std::string&) { tb::FatalError("hook failed"); };
  loaders.paste = [&](bool, const tb::CIni&, const std::string&) { pasteLoaded = true; };
  EXPECT_THROW(tb::LoadSettings(), tb::FatalAbort);
  EXPECT_FALSE(pasteLoaded);
  // The file says EnablePaste=no, yet the default of true remains: the paste switch is read only
  // after the media key loader has returned. The timer is armed later still.
  EXPECT_TRUE(tb::TheSettings().EnablePaste) << "the paste switch was never read";
  EXPECT_FALSE(PollTimerSet());
}

TEST_F(LoadSettingsTest, DisabledPopupRegistersNoPopupHotkeysButArmsTheTimer) {
  WriteSettings("[General]\nEnablePopup=false\n[Popup]\nPoll=500\nShowHotkey=ctrl+s\nSkin=Blue\n");
  tb::LoadSettings();
  EXPECT_FALSE(tb::TheSettings().EnablePopup);
  // Skin=Blue is not taken over while the popup is disabled, but Poll=500 from the same section
  // is, as the timer check below shows.
  EXPECT_EQ(tb::TheSettings().Skin, "Adaptive");
  EXPECT_TRUE(RegisteredKeys().empty());
  EXPECT_EQ(desktop::Desktop::Instance().Timers().NextDue(), desktop::Now() + 500);
}

TEST_F(LoadSettingsTest, HotkeysRegisterInReadingOrderAndADuplicateIsRefused) {
  WriteSettings(
      "[General]\nEnableLogging=1\n"
      "[Popup]\nToggleHotkey=ctrl+t\nShowHotkey=ctrl+t\nToggleSound=ctrl+s\n"
      "[Logging]\nOnDemandHotKey=ctrl+l\n"
      "[Paste]\nNumPastes=2\n[Paste 1]\nHotkey=ctrl+1\nTokens=<Name>\n[Paste 2]\nHotkey=ctrl+2\n");
  tb::LoadSettings();
  // Paste hotkeys come first although their sections are last in the file, and they count down
  // from NumPastes: 2, then 1. The popup's toggle key T follows, its show key is refused as a
  // duplicate, then come S for the sound and L for logging.
  EXPECT_EQ(RegisteredKeys(), (std::vector<unsigned>{'2', '1', 'T', 'S', 'L'}));
  ASSERT_EQ(sim_->MessageBoxes().size(), 1u);
  EXPECT_EQ(sim_->MessageBoxes()[0].text, "Could not register the hotkey 'ctrl+t' ... maybe it's already being used?");
  const auto& registered = desktop::Desktop::Instance().HotKeys().All();
  // Index 2 is T, after the two paste keys. Its kind shows that the first of the two claims to
  // ctrl+t was kept.
  EXPECT_EQ(tb::FindHotkey(registered[2].id)->Kind(), tb::HotkeyKind::TogglePopup);
}

TEST_F(LoadSettingsTest, PopupSectionBecomesTheWriteBackTarget) {
  WriteSettings("[Popup]\nSkin=Blue\n");
  tb::LoadSettings();
  tb::SwitchSound();
  // Reading the file again from disk proves that the switch was saved there, and that the Skin
  // entry beside it survived the write.
  const tb::CIni ini(home_.ConfigHome() + "/Tunebeacon/Settings.INI");
  EXPECT_EQ(ini.GetString("Popup", "EnableSound", ""), "False");
  EXPECT_EQ(ini.GetString("Popup", "Skin", ""), "Blue");
}

}  // namespace
