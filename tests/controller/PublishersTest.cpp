/*
 * Runs the controller with its publishers turned on and checks what reaches the outside: messages
 * to the messenger window, the registry metadata, the track log, the clipboard with typed keys,
 * and media key commands. The poll, the hotkeys and the shell hook set them off, and each test
 * advances the simulated clock before it looks at the result. Tests that start the controller
 * twice must shut down and reset the plug-in state in between, and make a new control window
 * before a second start that is to succeed.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "controller/StartUp.h"
#include "host/HostAccess.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/CopyData.h"
#include "platform/desktop/HotKey.h"
#include "platform/desktop/Keyboard.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/ShellHook.h"
#include "platform/registry/Key.h"
#include "platform/registry/Registry.h"
#include "report/Report.h"
#include "support/FileWatch.h"
#include "support/ScopedRegistry.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The publishers as the monitor, the hotkeys, start-up and shutdown drive
// them, with the popup off so that only they act.
class PublishersTest : public ControllerFixture {
 protected:
  // Logging on; the popup too unless general turns it off (the track log is
  // written on the way to the popup).
  void Start(const std::string& logging, const std::string& general = "EnablePopup=False\n") {
    // general is placed before the [Popup] header, so its keys belong to [General]; an empty
    // string leaves the popup at its default. logging comes last and fills [Logging].
    WriteSettings("[General]\nEnableLogging=True\n" + general + "[Popup]\nPoll=100\n[Logging]\n" + logging);
    tb::StartUp(Automation());
  }

  // Opens a window of the messenger's class that counts the WM_COPYDATA messages sent to it. Their
  // contents are not looked at, so the tests judge by number: one publication is a pair.
  void OpenMessenger() {
    desktop::CreateParams params;
    params.className = "MsnMsgrUIManager";
    params.proc = [this](desktop::HWND, desktop::UINT message, desktop::WPARAM, desktop::LPARAM) {
      if (message == desktop::WM_COPYDATA) ++messages_;
      return desktop::LRESULT{0};
    };
    desktop::CreateWindowEx(params);
  }

  std::string LogFile() const { return (dir_.Path() / "played.txt").string(); }

  int messages_ = 0;
  // Members are built before SetUp and destroyed after TearDown, so the registry store and the
  // folder are in place for as long as the controller runs.
  testsupport::ScopedRegistry registry_;
  testsupport::TempDir dir_;
};

TEST_F(PublishersTest, EachTickPublishesWhilePlayingOrStoppedAndTheShutdownClears) {
  OpenMessenger();
  Start("MSNSupport=True\nLiveMessengerSupport=True\nSaveWMPMetadata=True\n");
  desktop::RunFor(1000);
  // With a poll of 100 ms about ten ticks pass here, yet only the first one that sees the track
  // sends its pair.
  EXPECT_EQ(messages_, 2) << "one pair for the track, none for the ticks after it";
  registry::Key key;
  ASSERT_EQ(registry::RegOpenKeyEx(registry::HKEY_CURRENT_USER, "Software\\Microsoft\\MediaPlayer\\CurrentMetadata",
                                   registry::KEY_READ, key.Put()),
            0);
  std::string title;
  EXPECT_EQ(registry::RegQueryString(key.Get(), "Title", &title), 0);
  EXPECT_EQ(title, "Track 1");

  // The title is still in the registry after the pause, so pausing leaves the published data
  // alone.
  host_.GetLibrary().state = 1;  // paused: nothing is published
  desktop::RunFor(1000);
  EXPECT_EQ(messages_, 2);
  EXPECT_EQ(registry::RegQueryString(key.Get(), "Title", &title), 0);
  // State 0 publishes again, now to clear: another pair goes out, 2 + 2 = 4, and the Title value
  // is removed. The shutdown then adds the last pair and makes 6.
  host_.GetLibrary().state = 0;
  desktop::RunFor(1000);
  EXPECT_EQ(messages_, 4);
  EXPECT_EQ(registry::RegQueryString(key.Get(), "Title", &title), registry::ERROR_FILE_NOT_FOUND);
  tb::ShutDown();
  EXPECT_EQ(messages_, 6) << "the clearing pair";
}

// Host calls of ten idle ticks (the track seen long before), with these
// settings.
int IdleCalls(const std::function<void()>& start, hostsim::Host& host) {
  // The first 500 ms let the track be noticed and published; the calls are cleared after that, so
  // only the ticks of the following second are counted.
  start();
  desktop::RunFor(500);
  host.ClearCalls();
  desktop::RunFor(1000);
  return host.TotalCalls();
}

TEST_F(PublishersTest, AnIdleTickTouchesNeitherTheStoreNorTheLogNorAnyWindow) {
  // The polling itself calls the host, so the idle count cannot be zero. This run without
  // publishers gives the number that the run with them must match exactly.
  const int withoutPublishers = IdleCalls([this] {
    WriteSettings("[General]\nEnablePopup=False\n[Popup]\nPoll=100\n");
    tb::StartUp(Automation());
  }, host_);
  tb::ShutDown();
  // Shutdown leaves the plug-in state marked as ended, so it is reset and given a new control
  // window before the second start.
  ResetPlugin();
  MakeControlWindow();

  OpenMessenger();
  Start("MSNSupport=True\nLiveMessengerSupport=True\nSaveWMPMetadata=True\nPrefixTimestamp=False\nTokens=<Name>\n"
        "Filename=" + LogFile() + "\n");
  desktop::RunFor(500);
  // The counters are created after the settling time, so the first writes of the track do not
  // count. They watch for renames onto the store and log files.
  testsupport::RenameCounter store(registry_.StoreFile().string());
  testsupport::RenameCounter log(LogFile());
  const int messages = messages_;
  host_.ClearCalls();
  desktop::RunFor(1000);
  EXPECT_EQ(host_.TotalCalls(), withoutPublishers) << "the publishers ask the host nothing on an idle tick";
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(log.Count(), 0);
  EXPECT_EQ(messages_, messages);
}

TEST_F(PublishersTest, TrackChangesAreLoggedAndTheOnDemandHotkeyLogsInstead) {
  Start("PrefixTimestamp=False\nTokens=<Name>\nFilename=" + LogFile() + "\n", "");
  desktop::RunFor(500);
  host_.GetLibrary().playlistPosition = 1;
  desktop::RunFor(500);
  // New lines go in at the top: Track 1 was logged first and stands last.
  EXPECT_EQ(testsupport::ReadFile(LogFile()), "Track 2\nTrack 1\n");
  tb::ShutDown();
  // Removed so that the check below can tell that the second run has written nothing by itself.
  fs::remove(LogFile());

  ResetPlugin();
  MakeControlWindow();
  // Setting OnDemandHotKey turns off logging on track changes; a line is then written for each
  // press, even twice for the same track. Position 1 is still current, hence "Track 2".
  Start("PrefixTimestamp=False\nTokens=<Name>\nOnDemandHotKey=ctrl+l\nFilename=" + LogFile() + "\n", "");
  desktop::RunFor(500);
  EXPECT_FALSE(fs::exists(LogFile()));
  sim_->PressHotKey(desktop::MOD_CONTROL, 'L');
  desktop::RunFor(100);
  sim_->PressHotKey(desktop::MOD_CONTROL, 'L');
  desktop::RunFor(100);
  EXPECT_EQ(testsupport::ReadFile(LogFile()), "Track 2\nTrack 2\n");
}

TEST_F(PublishersTest, APasteHotkeyTypesTheExpandedTextAndNothingWithoutATrack) {
  WriteSettings("[Popup]\nPoll=100\nEnablePopup=False\n[Paste]\nNumPastes=1\n[Paste 1]\nHotkey=ctrl+p\n"
                "Tokens=<Artist> - <Name>\n");
  tb::StartUp(Automation());
  desktop::RunFor(200);
  sim_->PressHotKey(desktop::MOD_CONTROL, 'P');
  desktop::RunFor(100);
  ASSERT_EQ(sim_->Clipboards().size(), 1U);
  EXPECT_EQ(sim_->Clipboards()[0].at("text"), "Artist - Track 1");
  // One paste sends four key events. The count is checked again below, where it must not have
  // grown.
  EXPECT_EQ(sim_->SyntheticKeys().size(), 4U);

  // Without a current track the hotkey must leave the clipboard alone as well, so no second entry
  // may appear.
  host_.GetLibrary().playlistPosition = -1;
  sim_->PressHotKey(desktop::MOD_CONTROL, 'P');
  desktop::RunFor(100);
  EXPECT_EQ(sim_->Clipboards().size(), 1U);
  EXPECT_EQ(sim_->SyntheticKeys().size(), 4U);
}

TEST_F(PublishersTest, MediaKeysReachTheHostWindowAndARefusedHookEndsStartUp) {
  std::vector<desktop::UINT> commands;
  desktop::CreateParams frame;
  frame.className = "MJFrame";
  frame.proc = [&commands](desktop::HWND, desktop::UINT message, desktop::WPARAM, desktop::LPARAM lParam) {
    if (message == desktop::WM_APPCOMMAND) commands.push_back(desktop::GetAppCommandLParam(lParam));
    return desktop::LRESULT{0};
  };
  // The fixture's host window gives the test no view of its messages, so it is replaced by one
  // whose procedure records them. The control window is a child of the old one and has to be made
  // again on the new one.
  desktop::DestroyWindow(hostWindow_);
  controlWindow_.reset();
  hostWindow_ = desktop::CreateWindowEx(frame);
  controlWindow_ = std::make_unique<tb::ControlWindow>(actions_);
  controlWindow_->Create(hostWindow_, {0, 0, 400, 40});
  WriteSettings("[General]\nEnableMediaCentreMultiMediaKeys=True\n[Popup]\nPoll=100\n");
  tb::StartUp(Automation());
  // The command sits in the high word of the parameter, so MakeLParam(0, 11) carries command 11,
  // and the same number must arrive at the frame.
  sim_->InjectShellEvent(desktop::HSHELL_APPCOMMAND, 0, desktop::MakeLParam(0, 11));
  desktop::RunFor(100);
  EXPECT_EQ(commands, std::vector<desktop::UINT>{11});
  tb::ShutDown();
  EXPECT_FALSE(sim_->WatchingShellEvents());

  ResetPlugin();
  // A refused hook is fatal: one message box is shown, FatalAbort leaves StartUp, and the steps
  // that come later, such as arming the poll, do not happen.
  sim_->RefuseShellHook(true);
  EXPECT_THROW(tb::StartUp(Automation()), tb::FatalAbort);
  ASSERT_EQ(sim_->MessageBoxes().size(), 1U);
  EXPECT_EQ(sim_->MessageBoxes()[0].text, "Could not enable the MultiMedia keys hook!");
  EXPECT_FALSE(PollTimerSet()) << "the popup settings after the media keys were never loaded";
}

}  // namespace
