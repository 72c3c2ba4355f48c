#pragma once

#include <ostream>
#include <vector>
#include <string>

// tunebeacon-render as a function, so that tests run it in-process: the
// arguments without the program name, the two output streams, and the exit
// status as result.
namespace render {

constexpr int kExitSkinNotLoaded = 1;
// A bad command line or an unreadable library file.
constexpr int kExitBadCommandLine = 2;
// The --out picture could not be written.
constexpr int kExitNotWritten = 3;

int RunRenderTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace render
