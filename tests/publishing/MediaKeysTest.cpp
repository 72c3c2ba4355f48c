#include "publishing/MediaKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/ShellHook.h"
#include "platform/desktop/Window.h"
#include "report/Report.h"
#include "settings/CIni.h"

namespace {

struct Posted {
  desktop::WPARAM wParam;
  desktop::LPARAM lParam;
  friend bool operator==(const Posted&, const Posted&) = default;
};

class MediaKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { sim_ = &desktop::Reset(); }
  // The hook goes first, while the desktop it was installed on still exists; the reset then drops
  // the windows and their procedures, which point into this fixture.
  void TearDown() override {
    tb::RemoveMediaKeys();
    desktop::Reset();
  }

  desktop::HWND HostFrame() {
    desktop::CreateParams params;
    params.className = "MJFrame";
    params.proc = [this](desktop::HWND, desktop::UINT message, desktop::WPARAM w, desktop::LPARAM l) {
      if (message == desktop::WM_APPCOMMAND) posted_.push_back({w, l});
      return desktop::LRESULT{0};
    };
    return desktop::CreateWindowEx(params);
  }

  // Packs a command as WM_APPCOMMAND carries it, with command and device bits sharing the high
  // word: Command(11, 0x8000) gives 0x800B0000.
  static desktop::LPARAM Command(unsigned command, unsigned device = 0) {
    return static_cast<desktop::LPARAM>((command | device) << 16);
  }

  static void Install(bool enabled) { tb::InstallMediaKeys(enabled, tb::CIni(""), "MediaCentreMultiMediaKeys"); }

  desktop::SimBackend* sim_ = nullptr;
  std::vector<Posted> posted_;
};

TEST_F(MediaKeysTest, TheFourMediaCommandsReachTheHostWindowAsTheyCame) {
  HostFrame();
  int seenBelow = 0;
  // Installed before the media hook, so it sits below it in the chain. Its result of 7 can only
  // come back if the media hook calls on and returns what it gets.
  desktop::SetWindowsHookEx(desktop::WH_SHELL, [&seenBelow](int, desktop::WPARAM, desktop::LPARAM) {
    ++seenBelow;
    return desktop::LRESULT{7};
  });
  Install(true);
  // Only commands 11 to 14 are forwarded, whatever the device bits say. The low word (0x5 in one
  // case) has to arrive unchanged too, since the whole lParam is compared.
  const struct {
    desktop::LPARAM lParam;
    bool forwarded;
  } cases[] = {
      {Command(11), true},          {Command(12), true},          {Command(13), true},
      {Command(14), true},          {Command(11, 0x8000), true},  {Command(14, 0x1000) | 0x5, true},
      {Command(8), false},          {Command(9), false},          {Command(10), false},
      {Command(15), false},         {Command(10, 0x8000), false},
  };
  for (const auto& c : cases) {
    posted_.clear();
    const desktop::WPARAM wParam = 0x2A;
    EXPECT_EQ(sim_->InjectShellEvent(desktop::HSHELL_APPCOMMAND, wParam, c.lParam).result, 7)
        << "the next hook's result: " << c.lParam;
    desktop::PumpPending();
    const std::vector<Posted> expected = c.forwarded ? std::vector<Posted>{{wParam, c.lParam}} : std::vector<Posted>{};
    EXPECT_EQ(posted_, expected) << c.lParam;
  }
  // There are eleven cases with one event each; the injection further down comes after this count
  // is checked.
  EXPECT_EQ(seenBelow, 11) << "every event went on down the chain";
  posted_.clear();
  EXPECT_EQ(sim_->InjectShellEvent(desktop::HSHELL_APPCOMMAND + 1, 0, Command(11)).result, 7);
  desktop::PumpPending();
  EXPECT_TRUE(posted_.empty()) << "another shell event is no command";
}

TEST_F(MediaKeysTest, WithoutTheHostWindowNothingIsPostedAndTheEventGoesOn) {
  Install(true);
  // The queue is inspected without pumping, so a message posted to nowhere would still show up
  // here.
  EXPECT_TRUE(sim_->InjectShellEvent(desktop::HSHELL_APPCOMMAND, 0, Command(11)).passedOn);
  EXPECT_TRUE(desktop::Desktop::Instance().Queue().Empty());
}

TEST_F(MediaKeysTest, SwitchedOffInstallsNothingAndRemovingTakesTheHookAway) {
  HostFrame();
  Install(false);
  EXPECT_FALSE(sim_->WatchingShellEvents());
  Install(true);
  EXPECT_TRUE(sim_->WatchingShellEvents());
  tb::RemoveMediaKeys();
  EXPECT_FALSE(sim_->WatchingShellEvents());
  sim_->InjectShellEvent(desktop::HSHELL_APPCOMMAND, 0, Command(11));
  desktop::PumpPending();
  EXPECT_TRUE(posted_.empty());
}

// Failing to install is not ignored: the user sees one message box and the call ends in
// FatalAbort.
TEST_F(MediaKeysTest, ARefusedHookIsFatal) {
  sim_->RefuseShellHook(true);
  EXPECT_THROW(Install(true), tb::FatalAbort);
  ASSERT_EQ(sim_->MessageBoxes().size(), 1U);
  EXPECT_EQ(sim_->MessageBoxes()[0].text, "Could not enable the MultiMedia keys hook!");
}

}  // namespace
