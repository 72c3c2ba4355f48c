/*
 * Tests the parser that turns a hotkey text into modifier bits and a virtual key code, and the key
 * name table behind it. Both sides use 0 for a key they do not know.
 */
#include "hotkeys/KeyNames.h"

#include <gtest/gtest.h>

namespace {

TEST(HotkeyText, ParsesModifiersAndTheLastKey) {
  struct Case {
    const char* text;
    tb::HotkeyCombination expected;
  };
  // The modifier bits are alt 1, ctrl 2, shift 4 and win 8, so ctrl+shift is 6. Of several keys
  // the last one wins: "f1 f2" gives 113. An unknown word leaves the key at 0 but keeps the
  // modifiers.
  const Case cases[] = {
      {"ctrl+shift+f9", {6, 120}},
      {"Ctrl - Shift - F9", {6, 120}},
      {"control,shift,f9", {6, 120}},
      {"alt+x", {1, 88}},
      {"win+numpad5", {8, 101}},
      {"windows+subtract", {8, 109}},
      {"f1 f2", {0, 113}},
      {"shift+control", {6, 0}},
      {"ctrl+banana", {2, 0}},
      {"ALT+Return", {1, 13}},
      {"ctrl+0", {2, 48}},
      {"f24", {0, 135}},
      {"ctrl++", {2, 0}},
      {"", {0, 0}},
  };
  for (const auto& c : cases) {
    const auto got = tb::ParseHotkeyText(c.text);
    EXPECT_EQ(got.modifiers, c.expected.modifiers) << c.text;
    EXPECT_EQ(got.key, c.expected.key) << c.text;
  }
}

TEST(HotkeyText, KeyNameTableHasTheVirtualKeyNames) {
  EXPECT_EQ(tb::KeyNameCount(), 109u);
  // The function keys end at f24. A capitalised "Tab" gives 0 here, although ParseHotkeyText
  // accepts both F9 and f9.
  const std::pair<const char*, uint32_t> samples[] = {
      {"lbutton", 1}, {"help", 47}, {"9", 57}, {"a", 65}, {"z", 90}, {"apps", 93}, {"numpad0", 96},
      {"divide", 111}, {"f1", 112}, {"f25", 0}, {"comma", 0}, {"Tab", 0}};
  for (const auto& [name, code] : samples) EXPECT_EQ(tb::KeyCodeOf(name), code) << name;
}

}  // namespace
