#pragma once

#include "EventLog.h"
#include "hostsim/SimState.h"
#include "platform/desktop/SimBackend.h"

// The events of what the user did with the plug-in and what came of it, as
// the desktop and the substitute host saw it: menus, the pointer's shape,
// documents opened through the shell, and the commands and values that
// reached the host through its automation objects. Each writes one event,
// stamped with the virtual time.
namespace tbhost {

// "menu": kind (the popup's published menu kind: playlist, context, other),
// items (a JSON array: id, label, checked, greyed; a separator as
// {"separator":1}; a submenu as its label and items), chosen (0: nothing).
void WriteMenu(EventLog& events, const desktop::MenuRecord& menu);

// "cursor": shape (arrow, hand, other).
void WriteCursor(EventLog& events, desktop::HCURSOR cursor);

// "shell": verb, target, arguments (a JSON array of strings).
void WriteShell(EventLog& events, const desktop::ShellOpenRecord& open);

// "playback" (command), "position" (seconds), "playlist" (position),
// "rating" (index, rating), "volume" (volume), "mute" (mute).
void WriteHostCommand(EventLog& events, const hostsim::HostCommand& command);

}  // namespace tbhost
