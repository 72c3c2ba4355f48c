/*
 * Runs the started plug-in on simulated time and checks when the popup appears, goes and is
 * redrawn. A test writes settings through Start, changes the host library or presses a hotkey, and
 * then lets time pass with RunFor so that the poll timer can react. Popups are counted from the
 * state property on their window, because a look at visibility alone could miss one that came and
 * went between two checks. The extension filter and object holder tests call their functions
 * directly once the plug-in has started.
 */
#include "controller/Monitor.h"

#include <filesystem>

#include "ControllerFixture.h"
#include "controller/Actions.h"
#include "controller/DisplayTrack.h"
#include "controller/Holders.h"
#include "controller/StartUp.h"
#include "hostsim/SimState.h"
#include "platform/desktop/HotKey.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/MessageBox.h"
#include "popup/CPopup.h"
#include "popup/PopupProperties.h"
#include "skins/CSkinConfig.h"

namespace {

// The poll runs every 100 ms; the bundled skin's popup shows for about a
// second and stays for several.
class MonitorTest : public ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    sim_->OnWindowEvent([this](const desktop::WindowEvent& e) {
      // Other window events and other properties are skipped. Of the popup's states only Showing
      // is counted, so one popup adds one however long it stays.
      if (e.kind != desktop::WindowEventKind::Property || e.property != tb::kPopupStateProperty) return;
      if (desktop::GetProp(e.hwnd, tb::kPopupStateProperty) == static_cast<desktop::LPARAM>(tb::PopupState::Showing)) {
        ++showings_;
      }
    });
  }

  void Start(const std::string& popupSettings = "") {
    // The [Popup] section is still open at the end of the fixed text, so the caller's lines land
    // in it. The file must be written before StartUp, which reads it.
    WriteSettings("[Popup]\nPoll=100\n" + popupSettings);
    tb::StartUp(Automation());
  }

  void PlayTrack(int index) {
    host_.GetLibrary().playlistPosition = index;
    // A position left over from an end-of-track test, such as 191000 ms, would otherwise put the
    // new track near its end at once.
    host_.GetLibrary().positionMs = 0;
  }

  bool PopupVisible() const {
    // The holder is empty until a popup has been made and again after ReleaseObjects, so the
    // pointer is tested first.
    const auto& popup = tb::ControllerState::Instance().popup;
    return popup && popup->IsVisible();
  }

  int showings_ = 0;
};

TEST_F(MonitorTest, ATrackChangeShowsThePopupOnceAndItGoesAgain) {
  Start();
  desktop::RunFor(1500);
  EXPECT_EQ(showings_, 1);
  EXPECT_TRUE(PopupVisible());
  EXPECT_EQ(tb::ControllerState::Instance().lastFilename, "/music/track1.mp3");
  desktop::RunFor(20000);
  EXPECT_EQ(showings_, 1) << "the same file shows no second popup";
  EXPECT_FALSE(PopupVisible());
  EXPECT_TRUE(sim_->MessageBoxes().empty());
}

TEST_F(MonitorTest, ACaseOnlyDifferenceIsNoTrackChange) {
  Start();
  desktop::RunFor(1000);
  // Only the case of the name differs, so the count stays at 1. The real change to the second
  // track afterwards shows that the monitor is still watching.
  host_.GetLibrary().tracks[0].filename = "/MUSIC/Track1.MP3";
  desktop::RunFor(20000);
  EXPECT_EQ(showings_, 1);
  PlayTrack(1);
  desktop::RunFor(1000);
  EXPECT_EQ(showings_, 2);
}

TEST_F(MonitorTest, EndOfTrackShowsThePopupOnceMore) {
  // PopupAtEnd is in milliseconds. At position 191000 of a 200 second track 9000 ms are left,
  // which is below 10000, so the end popup is due.
  Start("PopupAtEnd=10000\n");
  desktop::RunFor(1000);
  ASSERT_EQ(showings_, 1);
  desktop::RunFor(20000);  // the change popup has gone
  host_.GetLibrary().positionMs = 191000;  // nine seconds left of 200
  desktop::RunFor(500);
  EXPECT_EQ(showings_, 2);
  desktop::RunFor(20000);
  EXPECT_EQ(showings_, 2) << "only once per track";
}

TEST_F(MonitorTest, AShortTrackGetsItsEndPopupAsSoonAsTheChangePopupHasGone) {
  // With 5000 ms in all, the track is inside the 10000 ms limit from its start. The end popup is
  // therefore due at once and waits only for the change popup to go.
  host_.GetLibrary().tracks[0].duration = 5;
  Start("PopupAtEnd=10000\n");
  desktop::RunFor(1000);
  EXPECT_EQ(showings_, 1) << "not while the change popup is up";
  desktop::RunFor(20000);
  EXPECT_EQ(showings_, 2);
}

TEST_F(MonitorTest, PopupAtEndZeroTurnsTheRuleOff) {
  // The same short track gets a second popup when the limit is 10000; here only the change popup
  // is counted.
  host_.GetLibrary().tracks[0].duration = 5;
  Start("PopupAtEnd=0\n");
  desktop::RunFor(30000);
  EXPECT_EQ(showings_, 1);
}

TEST_F(MonitorTest, PausedPlayerGetsNoEndPopup) {
  host_.GetLibrary().tracks[0].duration = 5;
  // State 1 is the paused player. The new track still gets its change popup, so the expected count
  // is 1 and not 0.
  host_.GetLibrary().state = 1;
  Start();
  desktop::RunFor(30000);
  EXPECT_EQ(showings_, 1);
}

TEST_F(MonitorTest, AVisiblePopupIsRefreshedWhilePausedWhenTheSkinShowsPlaybackValues) {
  host_.GetLibrary().state = 1;
  Start();
  desktop::RunFor(1500);
  ASSERT_TRUE(PopupVisible());
  ASSERT_TRUE(tb::GetConfig()->NeedsLiveRefresh) << "the default skin shows the playing position";
  const desktop::HWND popup = tb::GetPopup()->Hwnd();
  // Dropping the events so far leaves only the redraws of the next second to count. At 100 ms a
  // poll that is about ten runs, and nine are enough to allow for the edges of the interval.
  sim_->ClearWindowEvents();
  desktop::RunFor(1000);
  int paints = 0;
  for (const auto& e : sim_->WindowEvents()) {
    if (e.hwnd == popup && e.kind == desktop::WindowEventKind::Painted) ++paints;
  }
  EXPECT_GE(paints, 9) << "one redraw per poll run";
  EXPECT_EQ(showings_, 1);
}

TEST_F(MonitorTest, ExtensionFiltersFollowTheirRules) {
  struct Case {
    const char* include;
    const char* exclude;
    const char* filename;
    bool shows;
  };
  // In a pattern '*' stands for any run of characters and '?' for one; commas separate patterns
  // and case is ignored. An empty include list admits everything and an empty exclude list blocks
  // nothing. For "/m/a.mp3;2" the include list sees "mp3;2", which "mp3" does not match, while the
  // exclude list sees "mp3", which it does.
  const Case cases[] = {
      {"mp*", "", "/m/a.mp3", true},
      {"", "m?3", "/m/a.mp3", false},
      {"ogg,flac", "", "/m/a.mp3", false},
      {"", "mp3", "/m/a.mp3;2", false},   // cut at ';' for the exclude list
      {"mp3", "", "/m/a.mp3;2", false},   // not cut for the include list
      {"mp3;2", "", "/m/a.MP3;2", true},
      {"", "wma", "/m/a.mp3", true},
  };
  Start();
  for (const auto& c : cases) {
    // The lists are set straight in the settings and the filter is called directly, so no poll has
    // to run between the rows.
    tb::TheSettings().IncludeExtensions = tb::ParseExtensionList(c.include);
    tb::TheSettings().ExcludeExtensions = tb::ParseExtensionList(c.exclude);
    host_.GetLibrary().tracks[0].filename = c.filename;
    EXPECT_EQ(tb::ExtensionPasses(tb::CurrentTracks()), c.shows) << c.include << " / " << c.exclude << " / " << c.filename;
  }
}

TEST_F(MonitorTest, FullScreenDisplayBlocksThePopupUnlessAllowed) {
  desktop::CreateParams display;
  display.className = "MJFullscreen";
  display.title = "Media Center Display";
  // This window belongs to the desktop, not to the plug-in, so it stays open through all the runs
  // of the loop below.
  desktop::CreateWindowEx(display);
  struct Case {
    const char* mode;
    bool onChange;
    bool onShowHotkey;
  };
  // An empty mode and the unknown "x" behave alike and block both kinds of popup. "onhotkey" lets
  // only the requested one through.
  const Case cases[] = {{"", false, false}, {"always", true, true}, {"onhotkey", false, true}, {"x", false, false}};
  for (const auto& c : cases) {
    // Each mode needs a newly started plug-in. The desktop is kept, and with it the listener from
    // SetUp, so the count has to be cleared by hand.
    controlWindow_.reset();
    ResetPlugin();
    MakeControlWindow();
    showings_ = 0;
    Start(std::string("ShowHotkey=ctrl+s\nPopupOnFullscreen=") + c.mode + "\n");
    desktop::RunFor(1000);
    EXPECT_EQ(showings_ == 1, c.onChange) << c.mode;
    // In the "always" run the change popup is still up, and the show hotkey would hide it. It is
    // sent away and given two seconds to go, so that the key press asks for a new one.
    tb::HidePopup();
    desktop::RunFor(2000);
    showings_ = 0;
    sim_->PressHotKey(desktop::MOD_CONTROL, 'S');
    desktop::RunFor(1000);
    EXPECT_EQ(showings_ == 1, c.onShowHotkey) << c.mode;
    // The pending request is cleared in every mode, even where the full-screen display blocked the
    // popup, so it cannot show one later.
    EXPECT_FALSE(tb::ControllerState::Instance().showHotkey);
    tb::ShutDown();
  }
}

TEST_F(MonitorTest, RandomSkinsStartWithTheSecondTrack) {
  const std::string skins = home_.Dir().Path().string() + "/Skins";
  // The random choice is made from a folder of the test's own, which holds exactly these three
  // skins.
  std::filesystem::create_directories(skins);
  for (const char* name : {"Adaptive", "Glass", "Classic"}) {
    std::filesystem::copy(TB_BUILD_LIBRARY_DIR "/Skins/" + std::string(name), skins + "/" + name,
                          std::filesystem::copy_options::recursive);
  }
  WriteSettings("[Popup]\nPoll=100\nSkin=Adaptive\n[Skins]\nRandom=1\nPath=" + skins + "\n");
  tb::StartUp(Automation());
  desktop::RunFor(1000);
  EXPECT_EQ(tb::TheSettings().Skin, "Adaptive") << "the first track keeps the configured skin";
  // Holding this copy keeps the first configuration alive, so a new one cannot get the same
  // address and the comparison below is reliable.
  const auto firstConfig = tb::GetConfig();
  PlayTrack(1);
  desktop::RunFor(1000);
  EXPECT_NE(tb::GetConfig(), firstConfig) << "a new configuration for the new skin";
  EXPECT_EQ(showings_, 2);
  const tb::CIni settings(home_.ConfigHome() + "/Tunebeacon/Settings.INI");
  EXPECT_EQ(settings.GetString("Popup", "Skin", ""), "Adaptive") << "a random choice is not written back";
}

TEST_F(MonitorTest, AHostFailureShowsItsGuardAndTheMonitorGoesOn) {
  Start();
  desktop::RunFor(1000);
  // The fault stays in force until ClearFaults, and 150 ms are enough for at least one poll run to
  // meet it.
  host_.Fail(hostsim::Object::kRoot, 1, com::E_FAIL);  // the playback getter
  desktop::RunFor(150);
  ASSERT_FALSE(sim_->MessageBoxes().empty());
  EXPECT_NE(tb::Plugin().workLock->try_lock(), false) << "the lock was left";
  // The successful try_lock above has taken the lock for the test, so it must be given back before
  // the poll runs again.
  tb::Plugin().workLock->unlock();
  host_.ClearFaults();
  // Cleared so that the last check covers only the time after the host has recovered.
  sim_->ClearMessageBoxes();
  desktop::RunFor(20000);
  PlayTrack(2);
  desktop::RunFor(1000);
  EXPECT_EQ(showings_, 2);
  EXPECT_TRUE(sim_->MessageBoxes().empty());
}

TEST_F(MonitorTest, ToggleAndShowHotkeys) {
  Start("ToggleHotkey=ctrl+t\nShowHotkey=ctrl+s\n");
  desktop::RunFor(1000);
  ASSERT_TRUE(PopupVisible());
  sim_->PressHotKey(desktop::MOD_CONTROL, 'S');
  desktop::RunFor(2000);
  EXPECT_FALSE(PopupVisible()) << "the show hotkey hides a visible popup";
  sim_->PressHotKey(desktop::MOD_CONTROL, 'S');
  desktop::RunFor(1000);
  EXPECT_TRUE(PopupVisible()) << "and shows it again";

  sim_->PressHotKey(desktop::MOD_CONTROL, 'T');
  desktop::RunFor(2000);
  EXPECT_FALSE(tb::TheSettings().EnablePopup);
  EXPECT_FALSE(PopupVisible());
  // The track changes while popups are off, so none is shown. The next ctrl+t brings one up
  // without another track change.
  PlayTrack(1);
  desktop::RunFor(1000);
  EXPECT_FALSE(PopupVisible()) << "no popups while switched off";
  sim_->PressHotKey(desktop::MOD_CONTROL, 'T');
  desktop::RunFor(1000);
  EXPECT_TRUE(PopupVisible()) << "switched on: shown at once";
}

TEST_F(MonitorTest, HotkeysAreIgnoredWhileAMenuIsOpen) {
  Start("ShowHotkey=ctrl+s\n");
  desktop::RunFor(1000);
  // The same key press hides a visible popup in the test above. That it stays visible here shows
  // that the hotkey was ignored.
  tb::Plugin().menuOpen = true;
  sim_->PressHotKey(desktop::MOD_CONTROL, 'S');
  desktop::RunFor(2000);
  EXPECT_TRUE(PopupVisible());
}

TEST_F(MonitorTest, HoldersKeepObjectsAliveForOutstandingCopies) {
  Start();
  desktop::RunFor(1000);
  const auto popup = tb::GetPopup();
  const auto config = tb::GetConfig();
  // Only the controller's own references are dropped; the two local copies keep the window and the
  // configuration in existence. As the old popup is still alive, the one made by the next GetPopup
  // must be a different object.
  tb::ReleaseObjects();
  EXPECT_EQ(tb::ControllerState::Instance().popup, nullptr);
  EXPECT_EQ(tb::ControllerState::Instance().config, nullptr);
  EXPECT_TRUE(config->Loaded) << "a copy still works";
  EXPECT_NE(popup->Hwnd(), desktop::kNoWindow);
  EXPECT_NE(tb::GetPopup(), popup) << "the next use makes a new one";
}

}  // namespace
