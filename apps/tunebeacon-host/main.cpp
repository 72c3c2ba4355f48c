// tunebeacon-host: a player host for the plug-in. It registers and
// unregisters the plug-in library, and in a plain run finds the plug-in the
// way the player does, puts its control on a host window, starts it with the
// substitute host's automation object, plays the library's music on the
// simulated desktop and takes everything down again, printing each step and
// each event.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "AppInfo.h"
#include "CommandLine.h"
#include "HostOptions.h"
#include "HostRun.h"
#include "Output.h"
#include "Registration.h"

namespace tbhost {
namespace {

// A standard stream the run was started without stays unusable rather than
// closed: the first file the run opens would otherwise take its number, and
// the steps meant for stdout would land in the events file. A write to the
// stand-in fails as a write to the closed stream would, so the run reports it.
void KeepStandardStreamsClosed() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int standIn = open("/dev/null", O_RDONLY);
    if (standIn >= 0 && standIn != fd) {
      dup2(standIn, fd);
      close(standIn);
    }
  }
}

int Main(const std::vector<std::string>& args) {
  const ParsedOptions parsed = ParseHostOptions(args);
  if (!parsed.options) {
    const std::string usage(apps::UsageLines(HostUsage()));
    std::fprintf(stderr, "tunebeacon-host: %s\n%sTry 'tunebeacon-host --help' for more.\n", parsed.error.c_str(),
                 usage.c_str());
    return kExitSetup;
  }
  const HostOptions& options = *parsed.options;
  Output out(stdout, stdout, EventLog::Form::Readable);
  switch (options.command) {
    case Command::Help:
      std::fputs(HostUsage(), stdout);
      return 0;
    case Command::Version:
      std::fputs(apps::VersionText().c_str(), stdout);
      return 0;
    case Command::Register:
      return Register(out, options.pluginPath);
    case Command::Unregister:
      return Unregister(out, options.pluginPath);
    case Command::Run:
      return Run(options);
  }
  return kExitFailure;
}

}  // namespace
}  // namespace tbhost

int main(int argc, char** argv) {
  tbhost::KeepStandardStreamsClosed();
  try {
    return tbhost::Main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tunebeacon-host: %s\n", e.what());
    return tbhost::kExitFailure;
  }
}
