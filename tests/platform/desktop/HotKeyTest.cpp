/*
 * Runs the simulated hot key table and the global atom table. SetUp resets the desktop and makes
 * one window, PressHotKey plays the keyboard, and a press that matches a registration waits in the
 * queue until PumpPending hands it to the window procedure, which stores its id and lParam in
 * presses_.
 */
#include <gtest/gtest.h>

#include "platform/desktop/Atom.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/HotKey.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Window.h"

namespace {

class HotKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_ = &desktop::Reset();
    desktop::CreateParams params;
    params.className = "Control";
    params.proc = [this](desktop::HWND, desktop::UINT msg, desktop::WPARAM w, desktop::LPARAM l) -> desktop::LRESULT {
      if (msg == desktop::WM_HOTKEY) presses_.push_back({static_cast<int>(w), l});
      return 0;
    };
    window_ = desktop::CreateWindowEx(params);
  }

  desktop::SimBackend* sim_ = nullptr;
  desktop::HWND window_{};
  std::vector<std::pair<int, desktop::LPARAM>> presses_;
};

TEST_F(HotKeyTest, PressPostsWmHotkeyToTheRegisteredWindow) {
  ASSERT_TRUE(desktop::RegisterHotKey(window_, 7, desktop::MOD_CONTROL | desktop::MOD_SHIFT, 120));
  EXPECT_FALSE(sim_->PressHotKey(desktop::MOD_CONTROL, 120));
  EXPECT_TRUE(sim_->PressHotKey(desktop::MOD_CONTROL | desktop::MOD_SHIFT, 120));
  EXPECT_TRUE(presses_.empty()) << "posted, not sent";
  desktop::PumpPending();
  ASSERT_EQ(presses_.size(), 1u);
  EXPECT_EQ(presses_[0].first, 7);
  // The low word holds the modifiers, MOD_CONTROL 2 plus MOD_SHIFT 4, and the high word holds the
  // key, 120.
  EXPECT_EQ(presses_[0].second, (120 << 16) | 6);
}

TEST_F(HotKeyTest, TakenCombinationsAndIdsAreRefused) {
  ASSERT_TRUE(desktop::RegisterHotKey(window_, 1, desktop::MOD_ALT, 'X'));
  EXPECT_FALSE(desktop::RegisterHotKey(window_, 2, desktop::MOD_ALT, 'X')) << "same combination";
  EXPECT_FALSE(desktop::RegisterHotKey(window_, 1, desktop::MOD_ALT, 'Y')) << "same id";
  sim_->ReserveHotKey(desktop::MOD_WIN, 'P');
  EXPECT_FALSE(desktop::RegisterHotKey(window_, 3, desktop::MOD_WIN, 'P')) << "another program has it";
  EXPECT_FALSE(desktop::RegisterHotKey(desktop::HWND{999}, 4, 0, 'Q'));

  // The first removal frees both the id and the combination, so the second finds nothing to remove
  // and id 2 can now take Alt+X.
  EXPECT_TRUE(desktop::UnregisterHotKey(window_, 1));
  EXPECT_FALSE(desktop::UnregisterHotKey(window_, 1));
  EXPECT_TRUE(desktop::RegisterHotKey(window_, 2, desktop::MOD_ALT, 'X'));
  desktop::DestroyWindow(window_);
  EXPECT_FALSE(sim_->PressHotKey(desktop::MOD_ALT, 'X')) << "gone with its window";
}

TEST_F(HotKeyTest, AtomsAreCountedAndCaseless) {
  const desktop::ATOM a = desktop::GlobalAddAtom("1A2B_HK_ctrl+p");
  EXPECT_GE(a, 0xC000);
  EXPECT_EQ(desktop::GlobalAddAtom("1a2b_hk_CTRL+P"), a);
  EXPECT_NE(desktop::GlobalAddAtom("other"), a);
  // Two adds made two references. A delete that finds the atom returns 0, so the first leaves one
  // reference and the second removes the name; the third fails and gives the atom back.
  EXPECT_EQ(desktop::GlobalDeleteAtom(a), 0);
  EXPECT_EQ(desktop::GlobalFindAtom("1A2B_HK_ctrl+p"), a) << "one reference left";
  EXPECT_EQ(desktop::GlobalDeleteAtom(a), 0);
  EXPECT_EQ(desktop::GlobalFindAtom("1A2B_HK_ctrl+p"), 0);
  EXPECT_EQ(desktop::GlobalDeleteAtom(a), a);
  EXPECT_EQ(desktop::GlobalAddAtom(""), 0);
  // An atom name may hold at most 255 characters, so 256 is one too many.
  EXPECT_EQ(desktop::GlobalAddAtom(std::string(256, 'x')), 0);
}

}  // namespace
