#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of tunebeacon-host. The options of a run are a contract
// that scripts and tests rely on; HostUsage() describes each of them.
//
//   tunebeacon-host --register PATH_TO_PLUGIN
//   tunebeacon-host --unregister [PATH_TO_PLUGIN]
//   tunebeacon-host [--library FILE] [--seconds N] [--speed X|max] [--settings FILE]
//                   [--screen WxH] [--taskbar EDGE[:SIZE]|none] [--frames DIR] [--events FILE|-]
//                   [--ftp-sim DIR] [--input FILE|-] [--mpris [NAME]] [--messenger N]
//                   [--display [NAME]]
//   tunebeacon-host --help | --version
namespace tbhost {

enum class Command { Run, Register, Unregister, Help, Version };

enum class TaskbarEdge { None, Bottom, Top, Left, Right };

// The simulated primary screen.
struct ScreenOption {
  int width = 1920;
  int height = 1080;
};

// The "Shell_TrayWnd" window: its edge and its thickness in pixels.
struct TaskbarOption {
  TaskbarEdge edge = TaskbarEdge::Bottom;
  int size = 40;
};

// Virtual milliseconds per real millisecond when the run is not told: the
// example playlist (some forty minutes) then plays in a few seconds.
constexpr double kDefaultSpeed = 1000;

struct HostOptions {
  Command command = Command::Run;
  // The plug-in library for --register and --unregister; empty for
  // --unregister means the registered one.
  std::string pluginPath;
  // The library file; ParseHostOptions starts from the example library
  // installed with the host.
  std::string libraryFile;
  // Virtual seconds between Init and Terminate; nothing: until the player
  // stops (after the last track) and the popup has gone.
  std::optional<unsigned> seconds;
  // Virtual milliseconds per real millisecond; nothing: as fast as the
  // machine runs ("max").
  std::optional<double> speed = kDefaultSpeed;
  // The settings file of this run in place of the settings search; empty:
  // the search.
  std::string settingsFile;
  ScreenOption screen;
  TaskbarOption taskbar;
  // Where the screen frames go; empty: no frames.
  std::string framesDir;
  // Where the JSON lines of the events go ("-": stdout); empty: readable
  // lines on stdout.
  std::string eventsFile;
  // The simulated FTP client stores each upload below this folder (as
  // address/directory/name); empty: uploads go to the network.
  std::string ftpSimDir;
  // Follow a media player on the session bus in real time instead of
  // playing the library: the player's MPRIS name, empty for any.
  std::optional<std::string> mpris;
  // The scripted user's commands (InputScript.h), "-" for stdin; empty:
  // nobody touches the mouse.
  std::string inputFile;
  // The X display the run shows on, in real time (empty: $DISPLAY);
  // nothing: the simulated desktop.
  std::optional<std::string> display;
  // Top-level "MsnMsgrUIManager" windows opened for the run, whose received
  // texts become events.
  int messengers = 0;
};

struct ParsedOptions {
  std::optional<HostOptions> options;
  // Why the command line was refused when options is empty.
  std::string error;
};

ParsedOptions ParseHostOptions(const std::vector<std::string>& args);

// The name of an edge as --taskbar writes it ("bottom", ... "none").
const char* TaskbarEdgeName(TaskbarEdge edge);

// Every option the command line takes, in the order of the table.
std::vector<std::string> HostOptionNames();

// The text --help prints; its first lines, up to the empty one, are the
// usage lines shown with a bad command line.
const char* HostUsage();

}  // namespace tbhost
