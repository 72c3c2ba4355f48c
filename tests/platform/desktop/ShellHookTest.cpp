/*
 * Drives WH_SHELL hooks on the simulated desktop: callbacks go in through SetWindowsHookEx, the
 * SimBackend injects shell events, and the tests compare the order of the calls, the summed result
 * and the passedOn flag recorded for each event. The fixture resets the desktop around each test,
 * and its hooks append to one list of calls. A separate table checks how GetAppCommandLParam takes
 * the command out of an lParam.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/ShellHook.h"

namespace {

using namespace desktop;

class DesktopShellHook : public ::testing::Test {
 protected:
  void SetUp() override { sim_ = &Reset(); }
  void TearDown() override { Reset(); }

  // A hook that writes its name down and passes the event on when told to,
  // adding its own weight to the result of those after it.
  HHOOK Hook(std::string name, bool passOn, LRESULT weight) {
    // The callback needs its own handle for CallNextHookEx, but the handle exists only after the
    // installation. The shared cell is filled then, and the callback's copy of the pointer keeps
    // it alive.
    auto handle = std::make_shared<HHOOK>(kNoHook);
    *handle = SetWindowsHookEx(WH_SHELL, [this, name, passOn, weight, handle](int code, WPARAM w, LPARAM l) {
      calls_.push_back(name);
      return weight + (passOn ? CallNextHookEx(*handle, code, w, l) : 0);
    });
    return *handle;
  }

  SimBackend* sim_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(DesktopShellHook, HooksRunFromTheLastInstalledAndTheRecordSaysWhetherTheEventWentOn) {
  const HHOOK first = Hook("first", true, 1);
  ASSERT_NE(first, kNoHook);
  const HHOOK second = Hook("second", true, 10);
  EXPECT_TRUE(sim_->WatchingShellEvents());

  const auto outcome = sim_->InjectShellEvent(HSHELL_APPCOMMAND, 5, 0x000B0000);
  EXPECT_EQ(calls_, (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(outcome.result, 11);
  EXPECT_TRUE(outcome.passedOn);

  EXPECT_TRUE(UnhookWindowsHookEx(second));
  EXPECT_FALSE(UnhookWindowsHookEx(second));
  // "first" is still installed below this hook, so its absence from the calls shows that the event
  // stopped here.
  Hook("stopper", false, 100);
  calls_.clear();
  EXPECT_FALSE(sim_->InjectShellEvent(HSHELL_APPCOMMAND, 0, 0).passedOn);
  EXPECT_EQ(calls_, (std::vector<std::string>{"stopper"}));

  ASSERT_EQ(sim_->ShellEvents().size(), 2U);
  EXPECT_EQ(sim_->ShellEvents()[0].code, HSHELL_APPCOMMAND);
  EXPECT_EQ(sim_->ShellEvents()[0].wParam, 5U);
  EXPECT_EQ(sim_->ShellEvents()[0].lParam, 0x000B0000);
  EXPECT_TRUE(sim_->ShellEvents()[0].passedOn);
  EXPECT_FALSE(sim_->ShellEvents()[1].passedOn);
}

TEST_F(DesktopShellHook, AnEventWithoutHooksGoesOnAndTheLastRemovalStopsTheWatch) {
  EXPECT_TRUE(sim_->InjectShellEvent(HSHELL_APPCOMMAND, 0, 0).passedOn);
  const HHOOK hook = Hook("only", true, 0);
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  EXPECT_FALSE(sim_->WatchingShellEvents());
  sim_->InjectShellEvent(HSHELL_APPCOMMAND, 0, 0);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(DesktopShellHook, ARefusedWatchOrAnotherHookTypeInstallsNothing) {
  sim_->RefuseShellHook(true);
  EXPECT_EQ(Hook("refused", true, 0), kNoHook);
  EXPECT_FALSE(sim_->WatchingShellEvents());
  sim_->RefuseShellHook(false);
  EXPECT_EQ(SetWindowsHookEx(WH_SHELL + 1, [](int, WPARAM, LPARAM) { return LRESULT{0}; }), kNoHook);
  sim_->InjectShellEvent(HSHELL_APPCOMMAND, 0, 0);
  EXPECT_TRUE(calls_.empty());
}

TEST(DesktopAppCommand, TheCommandIsTheHighWordLessItsDeviceBits) {
  // Only the low twelve bits of the high word count: 0x800E1234 has the high word 0x800E, which
  // leaves 0x00E, or 14, and the 0x1234 plays no part.
  const struct {
    LPARAM lParam;
    UINT command;
  } cases[] = {
      {0x000B0000, 11}, {0x800E1234, 14}, {0x100C0000, 12}, {0xF00DFFFF, 13}, {0x00080000, 8}, {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GetAppCommandLParam(c.lParam), c.command) << std::hex << c.lParam;
}

}  // namespace
