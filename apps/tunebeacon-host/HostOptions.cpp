/*
 * Turns the host's arguments into a HostOptions, or into a message saying why they were refused.
 * Each row of the option table pairs a name with a function that parses the value and stores it;
 * the reader shared by the apps walks the arguments against that table, and CheckTogether then
 * tests the combinations. The parsers return nullopt for text they refuse, which the reader
 * reports with the row's description of a proper value. The usage text is a separate literal, so a
 * changed option or limit has to be changed there as well.
 */
#include "HostOptions.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <string_view>

#include "AppInfo.h"
#include "CommandLine.h"
#include "platform/imaging/Image.h"

namespace tbhost {
namespace {

// The largest side of the simulated screen (its area is bounded as well, see
// CheckTogether).
constexpr int kMaxScreenSide = 8192;

// Joins the word of an edge with its enum value. ParseTaskbar reads the rows by name and
// TaskbarEdgeName by value, so messages use the same words the command line takes.
struct EdgeName {
  const char* name;
  TaskbarEdge edge;
};

// An edge without a row here is refused by ParseTaskbar and called "none" by TaskbarEdgeName.
constexpr EdgeName kEdgeNames[] = {
    {"bottom", TaskbarEdge::Bottom}, {"top", TaskbarEdge::Top},   {"left", TaskbarEdge::Left},
    {"right", TaskbarEdge::Right},   {"none", TaskbarEdge::None},
};

// A whole decimal number from first to last, nothing else.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars skips no leading blanks and takes no plus sign, and it reads a minus sign only for
  // signed types, so " 5" and "+5" fail for every T and "-5" fails for unsigned.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The end test refuses trailing text: for "12a" the conversion succeeds with 12 but stops at the
  // "a". A number too large for T comes back as an error in ec.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Bounds the seconds so that their count in milliseconds still fits an unsigned: with 32 bits
// 4294967 passes and 4294968 is refused. Zero is accepted.
std::optional<unsigned> ParseSeconds(std::string_view text) {
  const auto value = ParseWhole<unsigned>(text);
  if (!value || *value > UINT_MAX / 1000) return std::nullopt;
  return value;
}

// "max", or a positive finite number.
std::optional<std::optional<double>> ParseSpeed(std::string_view text) {
  // The outer optional says whether the text was accepted, the inner one holds the speed. This
  // returns a filled outer optional around an empty inner one, meaning no limit; returning nullopt
  // here would refuse "max".
  if (text == "max") return std::optional<double>();
  const auto value = ParseWhole<double>(text);
  // from_chars also reads "inf" and "nan" for a double. The finite test is what stops "nan", since
  // comparing it with zero is false. Fractions and exponents such as "0.5" or "1e3" pass.
  if (!value || !std::isfinite(*value) || *value <= 0) return std::nullopt;
  return std::optional<double>(*value);
}

// Used for the screen's sides and for the taskbar's thickness, so both accept 1 to 8192 and refuse
// 0.
std::optional<int> ParseSide(std::string_view text) {
  const auto value = ParseWhole<int>(text);
  if (!value || *value < 1 || *value > kMaxScreenSide) return std::nullopt;
  return value;
}

// Splits at the first lower-case "x" and needs a valid number on both sides. "800x600" gives 800
// and 600; "800x600x2" leaves "600x2" as the height, which ParseSide refuses.
std::optional<ScreenOption> ParseScreen(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = ParseSide(text.substr(0, x));
  const auto height = ParseSide(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return ScreenOption{*width, *height};
}

std::optional<TaskbarOption> ParseTaskbar(std::string_view text) {
  const auto colon = text.find(':');
  // Without a colon the position is npos, and substr then takes the whole text as the name.
  const std::string_view name = text.substr(0, colon);
  // Starts with the default thickness, which stays when no size is given: "top" gives the top edge
  // with 40 pixels, "left:60" the left edge with 60.
  TaskbarOption taskbar;
  const EdgeName* found = nullptr;
  for (const EdgeName& entry : kEdgeNames) {
    if (name == entry.name) found = &entry;
  }
  if (found == nullptr) return std::nullopt;
  taskbar.edge = found->edge;
  if (colon != std::string_view::npos) {
    const auto size = ParseSide(text.substr(colon + 1));
    // A colon demands a size, so "left:" is refused because ParseSide gets an empty text. "none"
    // takes no size at all, not even a valid one.
    if (!size || taskbar.edge == TaskbarEdge::None) return std::nullopt;
    taskbar.size = *size;
  }
  return taskbar;
}

// The most messenger windows a run opens.
constexpr int kMostMessengers = 16;

// Zero is a valid count and opens no window. "-1" does parse as an int, so the range test has to
// refuse it, as it does 17.
std::optional<int> ParseMessengers(std::string_view text) {
  int count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || count < 0 || count > kMostMessengers) {
    return std::nullopt;
  }
  return count;
}

using apps::Takes;
using OptionSpec = apps::OptionSpec<HostOptions>;

// Builds the apply function of a row from a parser and the field its result goes into. T has to be
// the field's exact type, so for --speed it is itself an optional and only the outer layer is
// unwrapped.
template <class T>
std::function<bool(HostOptions&, const std::string&)> Parsed(std::optional<T> (*parse)(std::string_view),
                                                             T HostOptions::*field) {
  // Captures by value because the function lives on in the static table long after this call has
  // returned.
  return [parse, field](HostOptions& options, const std::string& value) {
    const auto parsed = parse(value);
    // A refused value leaves the field as it was.
    if (parsed) options.*field = *parsed;
    return parsed.has_value();
  };
}

// Builds the apply function for an option whose value is stored as it stands. An empty value is
// refused because an empty string in these fields already means that the option was not given. A
// lone "-" passes, since the reader only treats words starting with "--" as a missing value.
std::function<bool(HostOptions&, const std::string&)> Text(std::string HostOptions::*field) {
  return [field](HostOptions& options, const std::string& value) {
    options.*field = value;
    return !value.empty();
  };
}

// Only records the command; the reader goes on with the remaining arguments. An unknown word after
// --help is therefore still refused, and of several command options the last one decides.
bool AskForHelp(HostOptions& options, const std::string&) {
  options.command = Command::Help;
  return true;
}

bool AskForVersion(HostOptions& options, const std::string&) {
  options.command = Command::Version;
  return true;
}

// Built on the first call and kept until the program ends. The order of the rows is the order
// HostOptionNames reports. An option given twice runs its function twice, so the later value
// replaces the earlier one.
const std::vector<OptionSpec>& OptionTable() {
  static const std::vector<OptionSpec> table = {
      {"--help", Takes::Nothing, "", AskForHelp},
      {"-h", Takes::Nothing, "", AskForHelp},
      {"--version", Takes::Nothing, "", AskForVersion},
      {"--register", Takes::Value, "the path of the plug-in library",
       [](HostOptions& o, const std::string& v) {
         o.command = Command::Register;
         o.pluginPath = v;
         return true;
       }},
      {"--unregister", Takes::OptionalValue, "",
       [](HostOptions& o, const std::string& v) {
         // With no path after the option the reader passes an empty value, which also clears a
         // path left by an earlier --register.
         o.command = Command::Unregister;
         o.pluginPath = v;
         return true;
       }},
      {"--library", Takes::Value, "a file", Text(&HostOptions::libraryFile)},
      {"--seconds", Takes::Value, "a whole number of seconds",
       [](HostOptions& o, const std::string& v) {
         // Parsed does not fit here: the parser yields an unsigned while the field is an optional,
         // so the two would give different types for T.
         const auto seconds = ParseSeconds(v);
         if (seconds) o.seconds = seconds;
         return seconds.has_value();
       }},
      {"--speed", Takes::Value, "a positive number of virtual ms per real ms, or max",
       Parsed(&ParseSpeed, &HostOptions::speed)},
      {"--settings", Takes::Value, "a settings file", Text(&HostOptions::settingsFile)},
      {"--screen", Takes::Value, "WIDTHxHEIGHT in pixels (1 to 8192 each, 33554432 in all)",
       Parsed(&ParseScreen, &HostOptions::screen)},
      {"--taskbar", Takes::Value, "bottom, top, left or right with an optional :SIZE, or none",
       Parsed(&ParseTaskbar, &HostOptions::taskbar)},
      {"--frames", Takes::Value, "a folder", Text(&HostOptions::framesDir)},
      {"--events", Takes::Value, "a file, or - for stdout", Text(&HostOptions::eventsFile)},
      {"--ftp-sim", Takes::Value, "a folder", Text(&HostOptions::ftpSimDir)},
      {"--display", Takes::OptionalValue, "",
       [](HostOptions& o, const std::string& v) {
         // Assigning even an empty string fills the optional. That is how a bare --display counts
         // as given and differs from no --display at all.
         o.display = v;
         return true;
       }},
      {"--input", Takes::Value, "a file, or - for stdin", Text(&HostOptions::inputFile)},
      {"--messenger", Takes::Value, "a number of windows from 0 to 16",
       [](HostOptions& o, const std::string& v) {
         const auto count = ParseMessengers(v);
         if (count) o.messengers = *count;
         return count.has_value();
       }},
      {"--mpris", Takes::OptionalValue, "nothing or a player's name",
       [](HostOptions& o, const std::string& v) {
         // As with --display, an empty name still fills the optional and so selects the session
         // bus.
         o.mpris = v;
         return true;
       }},
  };
  return table;
}

// What the options say together that no single one can: the screen must be
// a picture the frames can hold, and the taskbar must leave some of it for
// the work area.
std::string CheckTogether(const HostOptions& options) {
  // The scripted user acts on the simulated desktop; a display has a real one.
  if (options.display && !options.inputFile.empty()) return "--input cannot be used with --display";
  // The display's wait does not yet watch the session bus.
  if (options.display && options.mpris) return "--mpris cannot be used with --display yet";
  // Messenger windows are the simulated desktop's.
  if (options.display && options.messengers > 0) return "--messenger cannot be used with --display";
  // Two valid sides can still be too much together: 8192x8192 is 67108864 pixels, twice the
  // 33554432 the usage text allows, while 8192x4096 just fits. The product is computed in 64 bits.
  if (std::int64_t{options.screen.width} * options.screen.height > imaging::Image::kMaxPixels) {
    return "--screen " + std::to_string(options.screen.width) + "x" + std::to_string(options.screen.height) +
           " has more pixels than a frame can hold (" + std::to_string(imaging::Image::kMaxPixels) + ")";
  }
  const TaskbarOption& bar = options.taskbar;
  const bool horizontal = bar.edge == TaskbarEdge::Bottom || bar.edge == TaskbarEdge::Top;
  // The side that the bar's thickness is taken from: the height for a bar at the bottom or top,
  // the width for one at the left or right.
  const int across = horizontal ? options.screen.height : options.screen.width;
  // At least one row or column must remain: on 1920x1080 "bottom:1079" passes and "bottom:1080" is
  // refused. The default bar is tested too, so "--screen 800x40" alone fails with a message about
  // "bottom:40".
  if (bar.edge != TaskbarEdge::None && bar.size >= across) {
    return "--taskbar " + std::string(TaskbarEdgeName(bar.edge)) + ":" + std::to_string(bar.size) +
           " leaves no work area on a " + std::to_string(options.screen.width) + "x" +
           std::to_string(options.screen.height) + " screen";
  }
  return {};
}

}  // namespace

// None has a row of its own, so the return after the loop serves only values outside the table.
// The pointer refers to a string literal and stays valid for the whole run.
const char* TaskbarEdgeName(TaskbarEdge edge) {
  for (const EdgeName& entry : kEdgeNames) {
    if (entry.edge == edge) return entry.name;
  }
  return "none";
}

// The first empty line is where apps::UsageLines cuts, so everything above it is the synopsis. The
// limits and defaults are typed in by hand: a new value for kMaxScreenSide, kMostMessengers,
// kDefaultSpeed or the defaults of ScreenOption and TaskbarOption must be repeated here, and the
// limits also in the table's descriptions.
const char* HostUsage() {
  return "usage: tunebeacon-host --register PATH_TO_PLUGIN\n"
         "       tunebeacon-host --unregister [PATH_TO_PLUGIN]\n"
         "       tunebeacon-host [--library FILE] [--seconds N] [--speed X|max] [--settings FILE]\n"
         "                       [--screen WxH] [--taskbar EDGE[:SIZE]|none] [--frames DIR]\n"
         "                       [--events FILE|-] [--ftp-sim DIR] [--input FILE|-]\n"
         "                       [--mpris [NAME]] [--messenger N] [--display [NAME]]\n"
         "       tunebeacon-host --help | --version\n"
         "\n"
         "--register     registers the plug-in library (its COM class and the host's plug-in keys)\n"
         "--unregister   removes the plug-in's COM registration (the host's keys stay);\n"
         "               without a path, the registered library is asked\n"
         "--library      the substitute host's music (default: the example library installed with\n"
         "               the host, share/doc/tunebeacon/examples/library.ini)\n"
         "--seconds      virtual seconds to run between Init and Terminate; without it the run\n"
         "               lasts until the player stops (after the last track) and the popup is gone\n"
         "--speed        virtual milliseconds per real millisecond (default 1000), or max for as\n"
         "               fast as the machine runs\n"
         "--settings     the plug-in's settings file for this run, in place of the search\n"
         "               (~/.config/Tunebeacon/Settings.INI first)\n"
         "--screen       the simulated primary screen, WIDTHxHEIGHT (default 1920x1080); each side\n"
         "               1 to 8192 pixels, and 33554432 pixels in all (8192x4096), the most a\n"
         "               frame holds\n"
         "--taskbar      the taskbar window on bottom (default), top, left or right, SIZE pixels\n"
         "               thick (default 40), or none for a work area of the whole screen\n"
         "--frames       writes a PNG of the screen to DIR at each popup state change and at the\n"
         "               middle of each show animation; the frame-NNNN.png files of an earlier\n"
         "               run are removed first\n"
         "--events       writes the events as JSON lines to FILE (- for stdout), each flushed as\n"
         "               it happens; without it they are readable lines on stdout\n"
         "--ftp-sim      FTP uploads go to a simulated client that stores each one as\n"
         "               DIR/address/directory/name instead of to the network\n"
         "--input        a scripted user, one command a line at T virtual ms (- for stdin):\n"
         "                 T move X,Y | T move popup:X,Y   the pointer, on the screen or the popup\n"
         "                 T down|up|click left|right|middle\n"
         "                 T wheel DELTA                   120 a notch\n"
         "                 T hotkey TEXT                   a combination such as ctrl+alt+n\n"
         "                 T menu PATH|#ID|none            the answer to the next menu\n"
         "                 T appcommand next|previous|stop|playpause|NUMBER   a media key\n"
         "               a run without --seconds lasts until the last command has run; with\n"
         "               --frames a frame is written after each command\n"
         "--mpris        follows a media player on the session bus (MPRIS) in real time instead\n"
         "               of the library: the one NAME says (vlc takes org.mpris.MediaPlayer2.vlc\n"
         "               and its instances), else the one playing, else the first; without\n"
         "               --seconds (real seconds then) it runs until SIGINT or SIGTERM\n"
         "--messenger    opens N (0 to 16) messenger windows (class MsnMsgrUIManager) whose\n"
         "               received texts become messenger events\n"
         "--display      shows the popup on the X display NAME (default $DISPLAY) in real time:\n"
         "               --speed, --screen and --taskbar are not used, the display's screen,\n"
         "               work area and largest panel are; --frames are what was put on the\n"
         "               screen; --input, --messenger and yet --mpris cannot be used with it\n"
         "--help, -h     prints this text\n"
         "--version      prints the version\n"
         "\n"
         "A plain run finds the plug-in through the host's key, activates it in a host window,\n"
         "calls Init, plays the library on the simulated desktop, calls Terminate and checks that\n"
         "the library may be unloaded, printing each step (on stderr when the events go to\n"
         "stdout). Each event is one JSON object with \"t\" (virtual milliseconds since the start)\n"
         "and \"event\":\n"
         "  track    index, file, name, artist           the player starts a track\n"
         "  popup    state (Showing, Shown, Hiding, Hidden), x, y, w, h, animation (Blend,\n"
         "           FromTop, FromBottom, FromLeft, FromRight), anchor (0-3), opacity (0-255)\n"
         "  message  title, text, icon                   a message box\n"
         "  sound    file                                a sound is played\n"
         "  frame    file                                a frame was written\n"
         "  ftp      site, name, bytes, result           an upload ended: sent, failed or cancelled\n"
         "  action   name, code, hide                    a button of the popup performs its action\n"
         "  menu     kind, items, chosen                 a menu closed (items: id, label, checked,\n"
         "           greyed; separator; label and items of a submenu); chosen 0: nothing\n"
         "  cursor   shape (arrow, hand, other)          the pointer's shape changed\n"
         "  drag     x, y                                the user dragged the popup there\n"
         "  shell    verb, target, arguments             a document or program was opened\n"
         "  playback command (play, pause, stop, next, previous)   the host was told to\n"
         "  position seconds; playlist position; rating index, rating; volume volume; mute mute\n"
         "  messenger  window, identifier, bytes, kind, playing, display, values\n"
         "                                               a messenger window received a text\n"
         "  registry key, value, change (written, deleted), text\n"
         "                                               a media-player value changed\n"
         "  log      file, lines, first                  the track log changed\n"
         "  spawn    program, arguments, shown, started  a program was started for real\n"
         "  clipboard  formats, text                     the clipboard was changed\n"
         "  keys     key, scan, state (down, up)         a synthetic key event\n"
         "  appcommand  command, forwarded, passed_on    a media key's shell event\n"
         "           values the host was sent, as sent\n"
         "Readers ignore kinds and keys they do not know.\n"
         "\n"
         "Exit status 0: done; 2: bad command line, plug-in not registered, plug-in library\n"
         "missing, library file unreadable, settings file missing or unreadable, input file\n"
         "unreadable or a line of it not a command (the message names the line), an output that\n"
         "is one of the inputs, frames folder, events file or stdout not writable (the first\n"
         "failed write ends the run); 1: any other failure.\n";
}

// Lists --help and -h separately, as each has its own row.
std::vector<std::string> HostOptionNames() { return apps::OptionNames(OptionTable()); }

ParsedOptions ParseHostOptions(const std::vector<std::string>& args) {
  HostOptions options;
  // Set before the arguments are read, so that a --library option replaces it.
  options.libraryFile = apps::ExampleLibrary();
  // No handler for positional arguments is passed, so a bare word such as "music.ini" is refused
  // as unexpected.
  if (std::string error = apps::ParseCommandLine(OptionTable(), args, options); !error.empty()) {
    return {std::nullopt, error};
  }
  // Runs only after the last argument, because --screen and --taskbar may come in either order and
  // each is judged against the other's final value.
  if (std::string error = CheckTogether(options); !error.empty()) return {std::nullopt, error};
  // An empty error goes with filled options; both refusals above return a message and no options,
  // so half-read values never reach the caller.
  return {options, {}};
}

}  // namespace tbhost
