#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "host/HostPlayback.h"

// The action vocabulary of the hot spots: each action's name as a skin
// writes it (matched after lower-casing), its code, what it does and whether
// the popup hides afterwards. The hot spot looks its code up when it is
// built; the controller performs the action by its code from the same
// table. Codes are fixed: 0 to 16.
namespace tb {

enum class ActionEffect {
  // Nothing besides hiding or staying.
  None,
  // The playlist menu at the cursor.
  PlaylistMenu,
  // The Send To menu at the cursor.
  SendToMenu,
  // A method of the host's player (playback).
  Playback,
  // The host's main window shown with showCommand.
  HostWindow,
  // The host's mute switched over.
  MuteToggle,
  // The host's volume changed by volumeStep, not clamped.
  VolumeStep,
};

struct ActionEntry {
  // Lower case; empty for the code that has no name.
  std::string_view name;
  std::int32_t code;
  ActionEffect effect;
  void (HostPlayback::*playback)() const = nullptr;
  int showCommand = 0;
  int volumeStep = 0;
  // The popup forgets the window it would hand the foreground back to, so
  // the host's window keeps it.
  bool forgetsForeground = false;
  bool hides = false;
};

std::span<const ActionEntry> ActionTable();

// The code of an action name written in any letter case; 0 ("popup.close")
// for a name that is not in the table.
std::int32_t ActionCode(std::string_view name);

// The entry of a code; null for a code outside 0 to 16.
const ActionEntry* FindAction(std::int32_t code);

}  // namespace tb
