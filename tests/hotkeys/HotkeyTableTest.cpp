/*
 * Tests the table of global hotkeys: adding entries from a text or from numbered settings
 * sections, finding them by identifier, refusing duplicates and clearing. Each test runs on a
 * fresh simulated desktop with a control window, whose handle is part of the atom names that
 * identify the hotkeys. Results are checked on the desktop's side, in its registered hotkeys,
 * atoms and message boxes, as well as through FindHotkey.
 */
#include "hotkeys/HotkeyTable.h"

#include <gtest/gtest.h>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/HotKey.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Window.h"
#include "plugin/PluginState.h"
#include "settings/ProfileFile.h"
#include "support/TempDir.h"

namespace {

class HotkeyTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_ = &desktop::Reset();
    tb::PluginState::Reset();
    tb::ProfileCache::Reset();
    desktop::CreateParams params;
    params.className = "Control";
    // The window is created after the resets, since they would discard it, and before any hotkey
    // is added, because the atom name contains its handle.
    tb::Plugin().controlWindow = desktop::CreateWindowEx(params);
  }
  void TearDown() override {
    // The hotkeys go first, while the plug-in state still holds the control window they were
    // registered with.
    tb::ClearHotkeys();
    tb::PluginState::Reset();
  }

  std::vector<desktop::MessageBoxRecord> Boxes() const { return sim_->MessageBoxes(); }

  desktop::SimBackend* sim_ = nullptr;
};

TEST_F(HotkeyTableTest, AtomNameIsTheHandleInHexAndTheText) {
  // The handle is written in upper-case hex without leading zeros, and the text is kept as typed,
  // so two spellings of one combination get different atoms.
  EXPECT_EQ(tb::CHotKey::AtomName(desktop::HWND{0x1A2B}, "ctrl+p"), "1A2B_HK_ctrl+p");
  EXPECT_EQ(tb::CHotKey::AtomName(desktop::HWND{0xabc}, "Ctrl - P"), "ABC_HK_Ctrl - P");
}

TEST_F(HotkeyTableTest, RegistersAndFindsByIdentifier) {
  ASSERT_TRUE(tb::AddHotkey("ctrl+shift+f9", "<Name>", tb::HotkeyKind::Paste));
  const auto& registered = desktop::Desktop::Instance().HotKeys().All();
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].modifiers, desktop::MOD_CONTROL | desktop::MOD_SHIFT);
  // 120 is F9, counting up from 112 for F1.
  EXPECT_EQ(registered[0].virtualKey, 120u);
  // Adding 65536 leaves the low sixteen bits alone, and the entry is still found: the lookup
  // ignores what stands above them.
  const auto hotkey = tb::FindHotkey(static_cast<uint32_t>(registered[0].id) + 65536);
  ASSERT_NE(hotkey, nullptr);
  EXPECT_EQ(hotkey->Tokens(), "<Name>");
  EXPECT_EQ(hotkey->Kind(), tb::HotkeyKind::Paste);
  EXPECT_EQ(tb::FindHotkey(registered[0].id + 1), nullptr);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(HotkeyTableTest, EmptyTextRegistersNothingAndWarnsNothing) {
  // An empty text means that no hotkey is wanted, so false here is not a failure and shows no box.
  EXPECT_FALSE(tb::AddHotkey("", "", tb::HotkeyKind::ShowPopup));
  EXPECT_TRUE(desktop::Desktop::Instance().HotKeys().All().empty());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(HotkeyTableTest, SecondHotkeyWithTheSameTextIsRefusedWithAWarning) {
  ASSERT_TRUE(tb::AddHotkey("ctrl+p", "", tb::HotkeyKind::TogglePopup));
  EXPECT_FALSE(tb::AddHotkey("ctrl+p", "", tb::HotkeyKind::ShowPopup));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Could not register the hotkey 'ctrl+p' ... maybe it's already being used?");
  EXPECT_EQ(Boxes()[0].type, desktop::MB_OK | desktop::MB_ICONEXCLAMATION);
  // The refused one dropped its atom reference; the first still works.
  const auto& registered = desktop::Desktop::Instance().HotKeys().All();
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(tb::FindHotkey(registered[0].id)->Kind(), tb::HotkeyKind::TogglePopup);
  // Global atoms are counted by reference. The refused attempt must release only its own
  // reference, or the first hotkey would lose its atom.
  EXPECT_NE(desktop::GlobalFindAtom(tb::CHotKey::AtomName(tb::Plugin().controlWindow, "ctrl+p")), 0);
}

TEST_F(HotkeyTableTest, ACombinationTakenElsewhereIsRefused) {
  // The combination is taken on the desktop, not in the plug-in's table, so the refusal comes from
  // the registration and not from a duplicate text.
  sim_->ReserveHotKey(desktop::MOD_ALT, 'X');
  EXPECT_FALSE(tb::AddHotkey("alt+x", "", tb::HotkeyKind::ToggleSound));
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(HotkeyTableTest, PasteSectionsAreReadFromTheHighestNumberDown) {
  const testsupport::TempDir dir;
  // [Paste 2] has no Hotkey key, so its text is empty and nothing is registered for it; the loop
  // goes on to section 1.
  const tb::CIni ini(dir.Write("s.ini",
                               "[Paste 1]\nHotkey=ctrl+1\nTokens=one\n[Paste 2]\nTokens=skipped\n"
                               "[Paste 3]\nHotkey=ctrl+3\nTokens=three\n")
                         .string());
  tb::LoadHotkeyTable(ini, 3, "Paste", tb::HotkeyKind::Paste);
  const auto& registered = desktop::Desktop::Instance().HotKeys().All();
  ASSERT_EQ(registered.size(), 2u);
  // Section 3 is registered first. Digit keys have the same virtual key code as their character,
  // so '3' can be compared directly.
  EXPECT_EQ(registered[0].virtualKey, static_cast<unsigned>('3'));
  EXPECT_EQ(registered[1].virtualKey, static_cast<unsigned>('1'));
  EXPECT_EQ(tb::FindHotkey(registered[0].id)->Tokens(), "three");
}

TEST_F(HotkeyTableTest, ClearUnregistersAndDeletesAtoms) {
  ASSERT_TRUE(tb::AddHotkey("ctrl+p", "", tb::HotkeyKind::ShowPopup));
  tb::ClearHotkeys();
  EXPECT_TRUE(desktop::Desktop::Instance().HotKeys().All().empty());
  // 0 means that no such atom exists, so clearing has given back the last reference to the name.
  EXPECT_EQ(desktop::GlobalFindAtom(tb::CHotKey::AtomName(tb::Plugin().controlWindow, "ctrl+p")), 0);
  EXPECT_FALSE(sim_->PressHotKey(desktop::MOD_CONTROL, 'P'));
}

}  // namespace
