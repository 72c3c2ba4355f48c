#pragma once

#include <cstdint>
#include <string_view>

// The grammar of hotkey texts such as "ctrl+shift+f9": words separated by
// ',', '+', '-' or blanks. "alt", "control"/"ctrl", "shift" and
// "win"/"windows" add modifiers; any other word is looked up in the key-name
// table (virtual-key names in lower case, the digits and the letters), the
// last one found being the key; unknown words are ignored.
namespace tb {

constexpr uint32_t kModAlt = 1;
constexpr uint32_t kModControl = 2;
constexpr uint32_t kModShift = 4;
constexpr uint32_t kModWin = 8;

struct HotkeyCombination {
  uint32_t modifiers = 0;
  uint32_t key = 0;  // virtual-key code; 0 when the text names no key

  bool operator==(const HotkeyCombination&) const = default;
};

HotkeyCombination ParseHotkeyText(std::string_view text);

// The virtual-key code of a key name (lower case), or 0.
uint32_t KeyCodeOf(std::string_view name);

// The number of names in the key-name table (109). The table is built on
// first use; ClearKeyNames empties it at shutdown.
size_t KeyNameCount();
void ClearKeyNames();

}  // namespace tb
