#pragma once

#include <ostream>
#include <vector>
#include <string>

// tunebeacon-render as a function, so that tests run it in-process: the
// arguments without the program name, the two output streams, and the exit
// status as result (0 done, 1 the skin did not load or --check found an
// error, 2 bad arguments or an unreadable library file).
namespace render {

int RunRenderTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace render
