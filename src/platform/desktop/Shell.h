#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/Styles.h"

// Opening things the way the user's desktop does: a link or a document with
// the program the desktop chooses for it, or a program with its arguments.
// The program runs as a process of its own that nobody waits for.
namespace desktop {

// Opens target with the verb ("open", or empty for the default verb): a
// program is started with the arguments, each one argument as it is, never
// read by a shell; anything else (a document, a link) is given to the
// desktop's opener without them. show is a SW_ constant: SW_HIDE gives the
// program no visible output (its standard streams are /dev/null). False
// when nothing could be started.
bool ShellOpen(std::string_view verb, std::string_view target, const std::vector<std::string>& arguments = {},
               int show = SW_SHOWNORMAL);

// The argument vector that opens target: [target, arguments...] when target
// is a program (an executable file, by its path or, for a name without a
// '/', through PATH or else in the current folder), else ["xdg-open",
// target]. A target starting with "-" gets "./" before it, so that no
// program reads it as an option.
std::vector<std::string> ShellOpenCommand(std::string_view target, const std::vector<std::string>& arguments);

// Starts the command (its first element found through PATH) in a session of
// its own, with stdin from /dev/null (stdout and stderr too when quiet) and
// no other descriptor of this process, and reaps it when it ends without
// anyone waiting. False when it could not be started.
bool SpawnDetached(const std::vector<std::string>& command, bool quiet = false);

}  // namespace desktop
