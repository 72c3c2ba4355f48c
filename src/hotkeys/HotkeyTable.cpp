/*
 * Keeps the accepted hotkeys in one map keyed by their atom identifier. AddHotkey fills it,
 * directly or through LoadHotkeyTable, and FindHotkey looks up an identifier in it.
 */
#include "hotkeys/HotkeyTable.h"

#include <map>

#include "hotkeys/KeyNames.h"
#include "plugin/PluginState.h"
#include "report/Report.h"

namespace tb {
namespace {

std::map<uint16_t, std::shared_ptr<CHotKey>>& Table() {
  static std::map<uint16_t, std::shared_ptr<CHotKey>> table;
  return table;
}

}  // namespace

bool AddHotkey(const std::string& text, const std::string& tokens, HotkeyKind kind) {
  if (text.empty()) return false;
  auto hotkey = std::make_shared<CHotKey>(Plugin().controlWindow, kind);
  if (!hotkey->SetHotkey(text)) {
    ShowWarning(FormatMessage("Could not register the hotkey '%s' ... maybe it's already being used?", text.c_str()));
    return false;
  }
  hotkey->SetTokens(tokens);
  // std::move is only a cast here, so Identifier() is read before the assignment empties the
  // pointer.
  Table()[hotkey->Identifier()] = std::move(hotkey);
  return true;
}

void LoadHotkeyTable(const CIni& ini, int count, const std::string& prefix, HotkeyKind kind) {
  // With the same text in two sections the higher number wins, as it registers first.
  for (int n = count; n >= 1; --n) {
    const std::string section = FormatMessage("%s %d", prefix.c_str(), n);
    const std::string text = ini.GetString(section, "Hotkey", "");
    if (!text.empty()) AddHotkey(text, ini.GetString(section, "Tokens", ""), kind);
  }
}

std::shared_ptr<CHotKey> FindHotkey(uint32_t identifier) {
  const auto it = Table().find(static_cast<uint16_t>(identifier % 65536));
  return it == Table().end() ? nullptr : it->second;
}

void ClearHotkeys() {
  // A hotkey still held through a pointer from FindHotkey stays registered until that pointer is
  // released.
  Table().clear();
  ClearKeyNames();
}

}  // namespace tb
