#include "HostOptions.h"

#include <charconv>
#include <climits>

namespace tbhost {
namespace {

std::optional<unsigned> ParseSeconds(const std::string& text) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value > UINT_MAX / 1000) return std::nullopt;
  return value;
}

}  // namespace

const char* HostUsage() {
  return "usage: tunebeacon-host --register PATH_TO_PLUGIN\n"
         "       tunebeacon-host --unregister [PATH_TO_PLUGIN]\n"
         "       tunebeacon-host [--library FILE] [--seconds N]\n"
         "\n"
         "--register     registers the plug-in library (its COM class and the host's plug-in keys)\n"
         "--unregister   removes the plug-in's COM registration (the host's keys stay);\n"
         "               without a path, the registered library is asked\n"
         "--library      the substitute host's music (default examples/library.ini)\n"
         "--seconds      virtual seconds to run the plug-in between Init and Terminate (default 10)\n"
         "\n"
         "A plain run finds the plug-in through the host's key, activates it in a host window,\n"
         "calls Init, runs the simulated desktop, calls Terminate and checks that the library may\n"
         "be unloaded. Exit status 2: bad command line, plug-in not registered, plug-in library\n"
         "missing, library file unreadable; 1: any other failure.\n";
}

ParsedOptions ParseHostOptions(const std::vector<std::string>& args) {
  HostOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
    if (arg == "--help" || arg == "-h") {
      options.command = Command::Help;
    } else if (arg == "--register") {
      if (!hasValue) return {std::nullopt, "--register needs the path of the plug-in library"};
      options.command = Command::Register;
      options.pluginPath = args[++i];
    } else if (arg == "--unregister") {
      options.command = Command::Unregister;
      if (hasValue) options.pluginPath = args[++i];
    } else if (arg == "--library") {
      if (!hasValue) return {std::nullopt, "--library needs a file"};
      options.libraryFile = args[++i];
    } else if (arg == "--seconds") {
      const auto seconds = hasValue ? ParseSeconds(args[i + 1]) : std::nullopt;
      if (!seconds) return {std::nullopt, "--seconds needs a whole number of seconds"};
      options.seconds = *seconds;
      ++i;
    } else {
      return {std::nullopt, "unknown argument: " + arg};
    }
  }
  return {options, {}};
}

}  // namespace tbhost
