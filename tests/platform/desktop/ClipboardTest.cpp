/*
 * Tests the simulated desktop's clipboard, synthetic keyboard input and settable local clock. Each
 * test calls the desktop functions as a program would and then asks the simulation backend what it
 * recorded. The desktop state is global, so tests reset it before and after use.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/desktop/Clipboard.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Keyboard.h"

namespace {

using namespace desktop;

class DesktopClipboard : public ::testing::Test {
 protected:
  // The backend pointer is taken anew from each reset.
  void SetUp() override { sim_ = &Reset(); }
  void TearDown() override { Reset(); }
  SimBackend* sim_ = nullptr;
};

TEST_F(DesktopClipboard, AChangeIsSeenWhenTheClipboardIsClosedAndTheTextStays) {
  ASSERT_TRUE(OpenClipboard(kNoWindow));
  EXPECT_FALSE(OpenClipboard(kNoWindow));  // one program at a time
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_TRUE(SetClipboardData(kClipboardText, "Artist - Name"));
  // Still empty here: the backend records a change when the clipboard is closed, not when data is
  // set, so one session gives one entry.
  EXPECT_TRUE(sim_->Clipboards().empty());
  EXPECT_TRUE(CloseClipboard());
  ASSERT_EQ(sim_->Clipboards().size(), 1U);
  EXPECT_EQ(sim_->Clipboards()[0], (ClipboardContents{{"text", "Artist - Name"}}));

  ASSERT_TRUE(OpenClipboard(kNoWindow));
  EXPECT_EQ(GetClipboardData(kClipboardText), "Artist - Name");
  EXPECT_EQ(GetClipboardData("picture"), std::nullopt);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(sim_->Clipboards().size(), 1U);  // reading changes nothing
}

TEST_F(DesktopClipboard, NothingChangesWhileItIsClosedOrRefused) {
  // Without a successful open, all four calls fail, the close included.
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(SetClipboardData(kClipboardText, "x"));
  EXPECT_EQ(GetClipboardData(kClipboardText), std::nullopt);
  EXPECT_FALSE(CloseClipboard());
  sim_->RefuseClipboard(true);
  EXPECT_FALSE(OpenClipboard(kNoWindow));
  EXPECT_TRUE(sim_->Clipboards().empty());
}

TEST(DesktopKeyboard, SyntheticKeysAreTypedInOrder) {
  SimBackend& sim = Reset();
  // A Ctrl+V chord: both keys go down, then come up in reverse order.
  const KeyEvent events[] = {{VK_CONTROL, 0, false}, {'V', 0, false}, {'V', 0, true}, {VK_CONTROL, 0, true}};
  std::vector<KeyEvent> seen;
  sim.OnSyntheticKey([&seen](const KeyEvent& event) { seen.push_back(event); });
  EXPECT_EQ(SendInput(events), 4U);
  EXPECT_EQ(sim.SyntheticKeys(), std::vector<KeyEvent>(std::begin(events), std::end(events)));
  // The callback must see the same events in the same order as the backend's own record.
  EXPECT_EQ(seen, sim.SyntheticKeys());
  Reset();
}

TEST(DesktopClock, TheLocalTimeCanBeSetAndMovesWithTheVirtualClock) {
  SimBackend& sim = Reset();
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so this is 5 March 2024, 09:07:03.
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 9;
  local.tm_min = 7;
  local.tm_sec = 3;
  sim.SetLocalTime(local);
  // 2.5 seconds after 09:07:03 is 09:07:05.5, and Time() counts whole seconds, so the second read
  // back is 5.
  Sleep(2500);
  const std::time_t now = Time();
  std::tm read{};
  localtime_r(&now, &read);
  EXPECT_EQ(read.tm_year, 124);
  EXPECT_EQ(read.tm_mon, 2);
  EXPECT_EQ(read.tm_mday, 5);
  EXPECT_EQ(read.tm_hour, 9);
  EXPECT_EQ(read.tm_min, 7);
  EXPECT_EQ(read.tm_sec, 5);
  Reset();
}

}  // namespace
