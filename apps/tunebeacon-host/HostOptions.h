#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of tunebeacon-host.
//
//   tunebeacon-host --register PATH_TO_PLUGIN
//   tunebeacon-host --unregister [PATH_TO_PLUGIN]
//   tunebeacon-host [--library FILE] [--seconds N]
//   tunebeacon-host --help
namespace tbhost {

enum class Command { Run, Register, Unregister, Help };

struct HostOptions {
  Command command = Command::Run;
  // The plug-in library for --register and --unregister; empty for
  // --unregister means the registered one.
  std::string pluginPath;
  std::string libraryFile = "examples/library.ini";
  // Virtual seconds the desktop runs between Init and Terminate.
  unsigned seconds = 10;
};

struct ParsedOptions {
  std::optional<HostOptions> options;
  // Why the command line was refused when options is empty.
  std::string error;
};

ParsedOptions ParseHostOptions(const std::vector<std::string>& args);

// The text --help prints.
const char* HostUsage();

}  // namespace tbhost
