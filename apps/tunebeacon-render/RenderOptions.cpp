/*
 * Turns the argument list into a RenderOptions or an error text. One table pairs each option with
 * a setter that stores the value and returns false to refuse it, and the shared command-line
 * parser works from that table, with TakeSkin for the skin argument. ParseRenderOptions then
 * checks what a single setter cannot see: which options and skin go together. The option names
 * come from the same table but the help text is written by hand, so a new option has to be added
 * to both.
 */
#include "RenderOptions.h"

#include <charconv>
#include <string_view>

#include "CommandLine.h"

namespace render {
namespace {

using Spec = apps::OptionSpec<RenderOptions>;
using apps::Takes;

// The whole text must be one decimal number: from_chars skips no spaces and takes no plus sign,
// and an overflow or a stop before the end refuses it. So "-1" passes, while "12px" and "1 " do
// not.
bool ParseInt(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first comma, so "10,20" gives x 10 and y 20, while "1,2,3" fails because its
// second part is "2,3". When y is refused, x may already have been written.
bool ParsePoint(std::string_view text, gfx::Point& point) {
  const std::size_t comma = text.find(',');
  return comma != std::string_view::npos && ParseInt(text.substr(0, comma), point.x) &&
         ParseInt(text.substr(comma + 1), point.y);
}

// The picture is always written as PNG, so its name says so.
bool EndsWithPng(std::string_view name) {
  constexpr std::string_view kPng = ".png";
  // A bare ".png" has no name before the ending and is refused, hence <= rather than <.
  if (name.size() <= kPng.size()) return false;
  const std::string_view tail = name.substr(name.size() - kPng.size());
  for (std::size_t i = 0; i < kPng.size(); ++i) {
    // Setting bit 0x20 turns an ASCII capital into its small letter and leaves the dot as it is,
    // so .PNG and .Png pass too.
    if (static_cast<char>(tail[i] | 0x20) != kPng[i]) return false;
  }
  return true;
}

std::function<bool(RenderOptions&, const std::string&)> Switch(bool RenderOptions::*field) {
  return [field](RenderOptions& options, const std::string&) {
    options.*field = true;
    return true;
  };
}

std::function<bool(RenderOptions&, const std::string&)> Run(Command command) {
  return [command](RenderOptions& options, const std::string&) {
    options.command = command;
    return true;
  };
}

const std::vector<Spec>& OptionTable() {
  static const std::vector<Spec> table = {
      {"--library", Takes::Value, "a library file",
       [](RenderOptions& o, const std::string& v) {
         o.library = v;
         return !v.empty();
       }},
      {"--out", Takes::Value, "a file name ending in .png",
       [](RenderOptions& o, const std::string& v) {
         o.out = v;
         return EndsWithPng(v);
       }},
      {"--cursor", Takes::Value, "X,Y", [](RenderOptions& o, const std::string& v) { return ParsePoint(v, o.cursor); }},
      {"--button-down", Takes::Nothing, "", Switch(&RenderOptions::buttonDown)},
      {"--hit", Takes::Value, "X,Y",
       [](RenderOptions& o, const std::string& v) {
         // Parsed into a local first, so hit stays unset when the text is refused.
         gfx::Point point;
         if (!ParsePoint(v, point)) return false;
         o.hit = point;
         return true;
       }},
      {"--debug", Takes::Nothing, "", Switch(&RenderOptions::debug)},
      {"--objects", Takes::Nothing, "", Switch(&RenderOptions::objects)},
      {"--bench", Takes::Value, "a positive count",
       [](RenderOptions& o, const std::string& v) { return ParseInt(v, o.bench) && o.bench > 0; }},
      {"--expand", Takes::Value, "a template",
       [](RenderOptions& o, const std::string& v) {
         o.expand = v;
         return true;
       }},
      {"--check", Takes::Nothing, "", Run(Command::Check)},
      {"--help", Takes::Nothing, "", Run(Command::Help)},
      {"--version", Takes::Nothing, "", Run(Command::Version)},
  };
  return table;
}

bool TakeSkin(RenderOptions& options, const std::string& arg) {
  // A second skin is refused once the first is stored.
  if (!options.skin.empty()) return false;
  options.skin = arg;
  return true;
}

}  // namespace

std::vector<std::string> RenderOptionNames() { return apps::OptionNames(OptionTable()); }

const char* RenderUsage() {
  return "usage: tunebeacon-render SKIN [--library FILE] [--out FILE.png] [--cursor X,Y] [--button-down]\n"
         "                         [--hit X,Y] [--debug] [--objects] [--bench N]\n"
         "       tunebeacon-render --expand TEMPLATE [--library FILE]\n"
         "       tunebeacon-render --check SKIN [--library FILE]\n"
         "       tunebeacon-render --help | --version\n"
         "\n"
         "Renders the skin SKIN (a skin folder or its Config.INI) for the current track of a library\n"
         "file and prints the picture's size.\n"
         "\n"
         "--library      the library file (default: the example library installed with the tool)\n"
         "--out          writes the rendered popup to FILE.png, its shape cut out as transparency\n"
         "--cursor       renders with the mouse at X,Y in popup coordinates (hover looks)\n"
         "--button-down  renders with the left button held down\n"
         "--hit          prints the object at X,Y, whether a press there may drag the popup, the\n"
         "               cursor there, and a button's action, a link's target and the tooltip\n"
         "--debug        renders as the skin's debug flag would (object outlines)\n"
         "--objects      lists each drawing object: kind, section and box\n"
         "--bench        renders N more times and prints the median and fastest time\n"
         "--expand       prints TEMPLATE expanded for the current track instead of rendering\n"
         "--check        prints every problem of the skin as FILE:LINE: error|warning: message instead\n"
         "               of rendering; with --library, field tokens are checked against its host\n"
         "--help         prints this text\n"
         "--version      prints the version\n"
         "\n"
         "Exit status 0: done (--check: no error, perhaps warnings); 1: the skin did not load (--check:\n"
         "an error was found); 2: bad command line or unreadable library file; 3: the --out picture\n"
         "could not be written.\n";
}

std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args, std::string& error) {
  RenderOptions options;
  error = apps::ParseCommandLine(OptionTable(), args, options, TakeSkin);
  if (!error.empty()) return std::nullopt;
  // Help and version need no skin, so they leave before the checks below.
  if (options.command == Command::Help || options.command == Command::Version) return options;
  if (options.command == Command::Check) {
    // An untouched cursor is (-1, -1), not zero, so it is compared with that of a default object.
    const RenderOptions plain;
    if (options.expand || !options.out.empty() || options.bench != 0 || options.buttonDown || options.debug ||
        options.objects || options.cursor != plain.cursor) {
      error = "--check takes only a skin and --library";
      return std::nullopt;
    }
  }
  // The optional keeps an empty template apart from no template, so --expand with "" still selects
  // this form.
  if (options.expand) {
    options.command = Command::Expand;
    if (!options.skin.empty()) {
      error = "--expand takes no skin";
      return std::nullopt;
    }
  } else if (options.skin.empty()) {
    // A --check run gets here as well as a plain render, and both need a skin.
    error = "a skin is required";
    return std::nullopt;
  }
  return options;
}

}  // namespace render
