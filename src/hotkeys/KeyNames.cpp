/*
 * Parses hotkey texts into modifier bits and a virtual-key code. ParseHotkeyText splits and
 * lower-cases the words, tries each as a modifier and then asks KeyCodeOf, which searches a table
 * built on first use. ClearKeyNames empties that table, and a later lookup builds it again.
 */
#include "hotkeys/KeyNames.h"

#include <array>
#include <string>
#include <unordered_map>

#include "platform/text/AsciiCase.h"
#include "settings/CTokenizer.h"

namespace tb {
namespace {

struct KeyName {
  std::string_view name;
  uint32_t code;
};

// Virtual-key names without their prefix. Digits, letters, the numeric pad
// and the function keys are added by BuildTable from their ranges.
constexpr std::array<KeyName, 39> kNamedKeys{{
    {"lbutton", 1},   {"rbutton", 2},   {"cancel", 3},    {"mbutton", 4},     {"back", 8},
    {"tab", 9},       {"clear", 12},    {"return", 13},   {"shift", 16},      {"control", 17},
    {"menu", 18},     {"pause", 19},    {"capital", 20},  {"escape", 27},     {"space", 32},
    {"prior", 33},    {"next", 34},     {"end", 35},      {"home", 36},       {"left", 37},
    {"up", 38},       {"right", 39},    {"down", 40},     {"select", 41},     {"print", 42},
    {"execute", 43},  {"snapshot", 44}, {"insert", 45},   {"delete", 46},     {"help", 47},
    {"lwin", 91},     {"rwin", 92},     {"apps", 93},     {"multiply", 106},  {"add", 107},
    {"separator", 108}, {"subtract", 109}, {"decimal", 110}, {"divide", 111},
}};

using KeyTable = std::unordered_map<std::string, uint32_t>;

// Joins 39 listed names, 20 digit and pad names, 26 letters and 24 function keys, 109 in all. The
// ranges follow the virtual-key codes: "f9" gives 111 + 9 = 120 and "numpad3" gives 96 + 3 = 99.
KeyTable BuildTable() {
  KeyTable table;
  for (const auto& k : kNamedKeys) table.emplace(k.name, k.code);
  for (uint32_t i = 0; i < 10; ++i) {
    table.emplace(std::string(1, static_cast<char>('0' + i)), 48 + i);
    table.emplace("numpad" + std::to_string(i), 96 + i);
  }
  for (uint32_t i = 0; i < 26; ++i) table.emplace(std::string(1, static_cast<char>('a' + i)), 65 + i);
  for (uint32_t i = 1; i <= 24; ++i) table.emplace("f" + std::to_string(i), 111 + i);
  return table;
}

KeyTable& Storage() {
  static KeyTable table;
  return table;
}

const KeyTable& Table() {
  // Emptiness is the sign that the table must be built, so ClearKeyNames needs no separate flag.
  if (Storage().empty()) Storage() = BuildTable();
  return Storage();
}

struct ModifierWord {
  std::string_view word;
  uint32_t modifier;
};

constexpr std::array<ModifierWord, 6> kModifierWords{{
    {"alt", kModAlt},
    {"control", kModControl},
    {"ctrl", kModControl},
    {"shift", kModShift},
    {"win", kModWin},
    {"windows", kModWin},
}};

}  // namespace

uint32_t KeyCodeOf(std::string_view name) {
  const auto it = Table().find(std::string(name));
  return it == Table().end() ? 0 : it->second;
}

size_t KeyNameCount() { return Table().size(); }

void ClearKeyNames() { Storage().clear(); }

// For "Ctrl+Shift+F9" the modifiers become 2 | 4 = 6 and the key 120. As '+' and '-' separate
// words, those keys can be given only by name, such as "add" or "subtract".
HotkeyCombination ParseHotkeyText(std::string_view text) {
  HotkeyCombination result;
  CTokenizer words(text, ",+- ");
  std::string word;
  while (words.Next(word)) {
    word = text::ToLowerAscii(word);
    bool isModifier = false;
    for (const auto& m : kModifierWords) {
      if (word == m.word) {
        result.modifiers |= m.modifier;
        isModifier = true;
        break;
      }
    }
    // "shift" and "control" are key names too; leaving here keeps them from replacing the key.
    if (isModifier) continue;
    if (const uint32_t code = KeyCodeOf(word); code != 0) result.key = code;
  }
  return result;
}

}  // namespace tb
