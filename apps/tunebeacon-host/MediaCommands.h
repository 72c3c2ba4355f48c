#pragma once

#include <optional>
#include <string_view>

#include "hostsim/Host.h"
#include "platform/desktop/Types.h"

// The application commands of the keyboard's media keys as the host's main
// window answers them, and their names in an input script.
namespace tbhost {

// "next" 11, "previous" 12, "stop" 13, "playpause" 14, or a decimal command
// number up to 4095; nothing for any other word.
std::optional<desktop::UINT> ParseAppCommand(std::string_view word);

// What WM_APPCOMMAND does to the player: 11 the next track, 12 the previous
// one, 13 stop, 14 pause when playing and play otherwise. False (nothing
// done) for any other command.
bool AnswerAppCommand(hostsim::Host& host, desktop::UINT command);

// The lParam of an HSHELL_APPCOMMAND shell event for the command, as a
// keyboard sends it.
desktop::LPARAM AppCommandLParam(desktop::UINT command);

}  // namespace tbhost
