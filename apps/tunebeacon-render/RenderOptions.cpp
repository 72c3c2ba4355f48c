#include "RenderOptions.h"

#include <charconv>
#include <string_view>

namespace render {
namespace {

bool ParseInt(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParsePoint(std::string_view text, gfx::Point& point) {
  const std::size_t comma = text.find(',');
  return comma != std::string_view::npos && ParseInt(text.substr(0, comma), point.x) &&
         ParseInt(text.substr(comma + 1), point.y);
}

}  // namespace

const char* RenderUsage() {
  return "usage: tunebeacon-render SKIN --library FILE [--out FILE.png] [--cursor X,Y] [--button-down]\n"
         "                         [--hit X,Y] [--debug] [--objects] [--bench N]\n"
         "       tunebeacon-render --expand TEMPLATE --library FILE\n";
}

std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args, std::string& error) {
  RenderOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takesValue = arg == "--library" || arg == "--out" || arg == "--cursor" || arg == "--hit" || arg == "--bench" ||
                            arg == "--expand";
    if (takesValue && i + 1 == args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    if (arg == "--library") {
      options.library = args[++i];
    } else if (arg == "--out") {
      options.out = args[++i];
    } else if (arg == "--expand") {
      options.expand = args[++i];
    } else if (arg == "--cursor") {
      if (!ParsePoint(args[++i], options.cursor)) {
        error = "--cursor wants X,Y";
        return std::nullopt;
      }
    } else if (arg == "--hit") {
      gfx::Point point;
      if (!ParsePoint(args[++i], point)) {
        error = "--hit wants X,Y";
        return std::nullopt;
      }
      options.hit = point;
    } else if (arg == "--bench") {
      if (!ParseInt(args[++i], options.bench) || options.bench < 1) {
        error = "--bench wants a positive count";
        return std::nullopt;
      }
    } else if (arg == "--button-down") {
      options.buttonDown = true;
    } else if (arg == "--debug") {
      options.debug = true;
    } else if (arg == "--objects") {
      options.objects = true;
    } else if (arg.starts_with("--") || !options.skin.empty()) {
      error = "unexpected argument '" + arg + "'";
      return std::nullopt;
    } else {
      options.skin = arg;
    }
  }
  if (options.library.empty()) {
    error = "--library is required";
    return std::nullopt;
  }
  if (options.expand.has_value() != options.skin.empty()) {
    error = options.expand ? "--expand takes no skin" : "a skin is required";
    return std::nullopt;
  }
  return options;
}

}  // namespace render
