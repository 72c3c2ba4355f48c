/*
 * Checks that pasting puts the text on the clipboard and then types Ctrl+V. The desktop's clock is
 * simulated, so the one-second pause can be measured exactly. Each test resets the desktop before
 * and after itself, since there is no fixture to do it.
 */
#include "publishing/Paste.h"

#include <vector>

#include "platform/desktop/Clipboard.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Keyboard.h"
#include <gtest/gtest.h>

namespace {

using desktop::KeyEvent;

TEST(PasteTest, TheTextGoesOnTheClipboardAndTheKeysFollowASecondLater) {
  desktop::SimBackend& sim = desktop::Reset();
  std::vector<desktop::Millis> keyTimes;
  // Notes the simulated time at which each key event is sent.
  sim.OnSyntheticKey([&keyTimes](const KeyEvent&) { keyTimes.push_back(desktop::Now()); });
  tb::PasteText("Artist - Name");
  ASSERT_EQ(sim.Clipboards().size(), 1U);
  EXPECT_EQ(sim.Clipboards()[0], (desktop::ClipboardContents{{"text", "Artist - Name"}}));
  EXPECT_EQ(sim.SyntheticKeys(), (std::vector<KeyEvent>{{desktop::VK_CONTROL, 0, false},
                                                        {'V', 0, false},
                                                        {'V', 0, true},
                                                        {desktop::VK_CONTROL, 0, true}}));
  // The clock starts at 0 after the reset, so all four events fall at 1000 ms, after the pause and
  // with none between them.
  EXPECT_EQ(keyTimes, (std::vector<desktop::Millis>(4, 1000)));
  // The text stays on the clipboard after the keys were sent.
  ASSERT_TRUE(desktop::OpenClipboard(desktop::kNoWindow));
  EXPECT_EQ(desktop::GetClipboardData(desktop::kClipboardText), "Artist - Name");
  desktop::CloseClipboard();
  desktop::Reset();
}

TEST(PasteTest, AClipboardThatCannotBeOpenedPastesNothing) {
  desktop::SimBackend& sim = desktop::Reset();
  sim.RefuseClipboard(true);
  tb::PasteText("x");
  EXPECT_TRUE(sim.Clipboards().empty());
  EXPECT_TRUE(sim.SyntheticKeys().empty());
  // The clock has not moved: a refused clipboard ends the call before the pause.
  EXPECT_EQ(desktop::Now(), 0U);
  desktop::Reset();
}

}  // namespace
