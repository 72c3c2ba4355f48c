#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hotkeys/CHotKey.h"
#include "settings/CIni.h"

// The plug-in's registered hotkeys, from start-up to shutdown, by identifier.
// Only hotkeys the system accepted are in the table.
namespace tb {

// Registers a hotkey for the plug-in's control window. An empty text does
// nothing; a hotkey the system refuses is reported with a warning ("Could not
// register the hotkey '...' ... maybe it's already being used?") and
// dropped. Returns whether it was added.
bool AddHotkey(const std::string& text, const std::string& tokens, HotkeyKind kind);

// Reads the sections "<prefix> N" for N from count down to 1 and adds each
// one's "Hotkey" with its "Tokens"; sections without a hotkey are skipped.
void LoadHotkeyTable(const CIni& ini, int count, const std::string& prefix, HotkeyKind kind);

// The hotkey of an identifier (taken modulo 65536), or null.
std::shared_ptr<CHotKey> FindHotkey(uint32_t identifier);

// Empties the table, which unregisters every hotkey and deletes its atom, and
// then the key-name table.
void ClearHotkeys();

}  // namespace tb
