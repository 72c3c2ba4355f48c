#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Point.h"

// The command line of tunebeacon-render:
//
//   tunebeacon-render SKIN [--library FILE] [--out FILE.png] [--cursor X,Y]
//                     [--button-down] [--hit X,Y] [--debug] [--objects] [--bench N]
//   tunebeacon-render --expand TEMPLATE [--library FILE]
//   tunebeacon-render --check SKIN [--library FILE]
//   tunebeacon-render --help | --version
namespace render {

enum class Command { Render, Expand, Check, Help, Version };

struct RenderOptions {
  Command command = Command::Render;
  // A skin folder or its Config.INI; empty with --expand.
  std::string skin;
  // The library file; empty: the example library installed with the tool,
  // or with --check no library (field tokens go unchecked).
  std::string library;
  // The PNG file to write; empty: none.
  std::string out;
  std::optional<std::string> expand;
  // The mouse in popup client coordinates; (-1, -1) is off the popup.
  gfx::Point cursor{-1, -1};
  // The left button held down while the skin is drawn: the pressed looks of
  // the objects under the cursor.
  bool buttonDown = false;
  // A point in popup client coordinates whose object is described with the
  // answers the popup would get for it.
  std::optional<gfx::Point> hit;
  bool debug = false;
  bool objects = false;
  // Renders to time; 0 for none.
  int bench = 0;
};

// The options of args (without the program name), or nullopt with a reason
// naming the argument in error for a command line that is not one of the
// forms above.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args, std::string& error);

// Every option the command line takes, in the order of --help.
std::vector<std::string> RenderOptionNames();

// The text --help prints; its first lines, up to the empty one, are the
// usage lines shown with a bad command line.
const char* RenderUsage();

}  // namespace render
