#pragma once

#include <string>
#include <string_view>
#include <vector>

// Opening things the way the user's desktop does: a link or a document with
// the program the desktop chooses for it, or a program with its arguments.
// The program runs as a process of its own that nobody waits for.
namespace desktop {

// Opens target with the verb ("open", or empty for the default verb):
// without arguments the desktop's opener is given the target; with
// arguments the target is the program and the arguments are its own, each
// one argument as it is, never read by a shell. False when nothing could be
// started.
bool ShellOpen(std::string_view verb, std::string_view target, const std::vector<std::string>& arguments = {});

// The argument vector that opens target: ["xdg-open", target] without
// arguments, else [target, arguments...]. A target starting with "-" gets
// "./" before it, so that no program reads it as an option.
std::vector<std::string> ShellOpenCommand(std::string_view target, const std::vector<std::string>& arguments);

// Starts the command (its first element found through PATH) in a session of
// its own, with stdin from /dev/null and no descriptor of this process other
// than stdout and stderr, and reaps it when it ends without anyone waiting.
// False when it could not be started.
bool SpawnDetached(const std::vector<std::string>& command);

}  // namespace desktop
