/*
 * Turns a text script of timed user actions into input for the simulated desktop, in two stages.
 * ParseInput reads the script line by line and has ParseCommand fill one InputCommand for each
 * line it accepts; the first bad line ends the parse with an error. ScheduleInput then adds the
 * start time to each command and either queues it as an answer for a menu or dialog, or schedules
 * a call of Perform. The position of the popup is looked up only when Perform runs, since it can
 * change during the run.
 */
#include "InputScript.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "MediaCommands.h"
#include "Output.h"
#include "hotkeys/KeyNames.h"
#include "platform/desktop/ShellHook.h"
#include "platform/desktop/Window.h"
#include "platform/text/AsciiCase.h"

namespace tbhost {
namespace {

using Kind = InputCommand::Kind;

// The latest time a command may have: some eleven days of virtual time.
constexpr desktop::Millis kLatest = 1'000'000'000;
// The title of the plug-in's popup window.
constexpr std::string_view kPopupTitle = "Tune Beacon";

// The result is a view into the caller's text, so it is valid only as long as that text. "\r"
// counts as blank so that scripts with CRLF line ends parse the same.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  // The last search cannot fail, as a non-blank character was found above. For "  a b\r", first is
  // 2 and the last is 4, which gives the 3 characters "a b".
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The first word of text and the rest, trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  text = Trim(text);
  const size_t blank = text.find_first_of(" \t");
  // A single word leaves the rest empty, so a line with only a time reaches ParseCommand with an
  // empty verb and is reported as an unknown command.
  if (blank == std::string_view::npos) return {text, {}};
  return {text.substr(0, blank), Trim(text.substr(blank))};
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  // from_chars skips no leading blanks and takes no "+", so "+120" is refused; callers trim first
  // where blanks are allowed.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12x" stops at the "x" and yields nothing, as do an empty text
  // and a number out of range for the type.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<desktop::Point> ParsePoint(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto x = ParseNumber<int>(Trim(text.substr(0, comma)));
  // Everything after the first comma must be one number, so "10, 20" is a point but "10,20,30" is
  // not.
  const auto y = ParseNumber<int>(Trim(text.substr(comma + 1)));
  if (!x || !y) return std::nullopt;
  return desktop::Point{*x, *y};
}

std::optional<desktop::MouseButton> ParseButton(std::string_view text) {
  static constexpr std::pair<std::string_view, desktop::MouseButton> kButtons[] = {
      {"left", desktop::MouseButton::Left},
      {"right", desktop::MouseButton::Right},
      {"middle", desktop::MouseButton::Middle},
  };
  for (const auto& [name, button] : kButtons) {
    if (text == name) return button;
  }
  return std::nullopt;
}

// Fills command from the words after the time; the reason when they are
// not a command.
std::string ParseCommand(std::string_view verb, std::string_view rest, InputCommand& command) {
  if (verb == "move") {
    constexpr std::string_view kPopup = "popup:";
    command.kind = Kind::Move;
    command.popupPoint = rest.starts_with(kPopup);
    // The prefix is cut off before parsing: "popup:10,20" becomes the point 10,20 with popupPoint
    // set.
    const auto point = ParsePoint(command.popupPoint ? rest.substr(kPopup.size()) : rest);
    if (!point) return "move needs X,Y or popup:X,Y";
    command.point = *point;
    return {};
  }
  static constexpr std::pair<std::string_view, Kind> kButtonCommands[] = {
      {"down", Kind::Down}, {"up", Kind::Up}, {"click", Kind::Click}};
  for (const auto& [name, kind] : kButtonCommands) {
    if (verb != name) continue;
    const auto button = ParseButton(rest);
    if (!button) return std::string(name) + " needs left, right or middle";
    command.kind = kind;
    command.button = *button;
    return {};
  }
  if (verb == "wheel") {
    const auto delta = ParseNumber<int>(rest);
    if (!delta) return "wheel needs a whole number";
    command.kind = Kind::Wheel;
    command.delta = *delta;
    return {};
  }
  if (verb == "hotkey") {
    const tb::HotkeyCombination combination = tb::ParseHotkeyText(rest);
    // A key of 0 is the sign that the text gave no usable combination.
    if (combination.key == 0) return "hotkey needs a key combination such as ctrl+alt+n";
    command.kind = Kind::Hotkey;
    command.modifiers = combination.modifiers;
    command.key = combination.key;
    return {};
  }
  if (verb == "menu") {
    if (rest.empty()) return "menu needs a label path, #ID or none";
    command.kind = Kind::Menu;
    // This test comes before the path case, so "none" in any case never counts as an item label.
    if (text::ToLowerAscii(rest) == "none") {
      command.answer.kind = desktop::MenuAnswer::Kind::None;
    } else if (rest.starts_with('#')) {
      // The number must follow "#" directly; "# 5" is refused because ParseNumber skips no blanks.
      const auto id = ParseNumber<desktop::UINT>(rest.substr(1));
      if (!id || *id == 0) return "menu #ID needs a positive whole number";
      command.answer.kind = desktop::MenuAnswer::Kind::Id;
      command.answer.id = *id;
    } else {
      command.answer.kind = desktop::MenuAnswer::Kind::Path;
      command.answer.path = std::string(rest);
    }
    return {};
  }
  if (verb == "appcommand") {
    const auto appCommand = ParseAppCommand(rest);
    if (!appCommand) return "appcommand needs next, previous, stop, playpause or a number up to 4095";
    command.kind = Kind::AppCommand;
    command.appCommand = *appCommand;
    return {};
  }
  if (verb == "save") {
    if (rest.empty()) return "save needs a path or cancel";
    command.kind = Kind::Save;
    // For a cancel, savePath keeps its initial empty optional, which is what tells it from a typed
    // path.
    if (text::ToLowerAscii(rest) != "cancel") command.savePath = std::string(rest);
    return {};
  }
  if (verb == "dialog") {
    if (rest.empty()) return "dialog needs a button label";
    command.kind = Kind::Dialog;
    command.buttonLabel = std::string(rest);
    return {};
  }
  return "unknown command \"" + std::string(verb) +
         "\" (move, down, up, click, wheel, hotkey, menu, save, dialog or appcommand)";
}

// The screen point a move goes to, or nothing for a point of a popup that
// does not exist.
std::optional<desktop::Point> MoveTarget(const InputCommand& command) {
  if (!command.popupPoint) return command.point;
  const desktop::HWND popup = desktop::FindWindow(std::nullopt, kPopupTitle);
  desktop::Point point = command.point;
  // ClientToScreen converts the local copy in place; the command itself keeps its client point.
  if (popup == desktop::kNoWindow || !desktop::ClientToScreen(popup, point)) return std::nullopt;
  return point;
}

void Perform(desktop::SimBackend& sim, const InputCommand& command) {
  switch (command.kind) {
    case Kind::Move:
      if (const auto target = MoveTarget(command)) {
        sim.MoveMouse(*target);
      } else {
        Note("--input line " + std::to_string(command.line) + ": no popup window to move over; left out");
      }
      break;
    case Kind::Down:
      sim.PressButton(command.button);
      break;
    case Kind::Up:
      sim.ReleaseButton(command.button);
      break;
    case Kind::Click:
      sim.PressButton(command.button);
      // Press and release happen in one scheduled call, so afterEach runs once for a click, not
      // between its two halves.
      sim.ReleaseButton(command.button);
      break;
    case Kind::Wheel:
      sim.TurnWheel(command.delta);
      break;
    case Kind::Hotkey:
      sim.PressHotKey(command.modifiers, command.key);
      break;
    case Kind::AppCommand:
      sim.InjectShellEvent(desktop::HSHELL_APPCOMMAND, 0, AppCommandLParam(command.appCommand));
      break;
    case Kind::Menu:
    case Kind::Save:
    case Kind::Dialog:
      // Answers, scripted ahead rather than performed.
      break;
  }
}

}  // namespace

ParsedInput ParseInput(std::istream& in) {
  ParsedInput parsed;
  std::string text;
  // Blank and comment lines are counted too, so the number in an error matches the script as seen
  // in an editor.
  for (int line = 1; std::getline(in, text); ++line) {
    const std::string_view content = Trim(text);
    if (content.empty() || content.starts_with('#')) continue;
    // These views point into text, which the next getline overwrites; whatever a command keeps
    // must be copied, as ParseCommand does with std::string.
    const auto [time, command] = SplitWord(content);
    const auto [verb, rest] = SplitWord(command);
    InputCommand parsedCommand;
    parsedCommand.line = line;
    const auto at = ParseNumber<desktop::Millis>(time);
    std::string error;
    // The time is checked first, so a line with both a bad time and a bad command reports only the
    // time.
    if (!at || *at > kLatest) {
      error = "\"" + std::string(time) + "\" is not a time (virtual milliseconds, 0 to " + std::to_string(kLatest) +
              ")";
    } else {
      parsedCommand.at = *at;
      error = ParseCommand(verb, rest, parsedCommand);
    }
    // Commands already parsed are dropped here, so an error always comes with an empty list.
    if (!error.empty()) return {{}, "line " + std::to_string(line) + ": " + error};
    parsed.commands.push_back(std::move(parsedCommand));
  }
  return parsed;
}

void ScheduleInput(desktop::SimBackend& sim, const std::vector<InputCommand>& commands, desktop::Millis start,
                   std::function<void()> afterEach) {
  for (const InputCommand& command : commands) {
    if (command.kind == Kind::Menu) {
      desktop::MenuAnswer answer = command.answer;
      // Script times count from the start of the run, the desktop's are absolute: with start 500,
      // a command at 1000 falls due at 1500.
      answer.at = start + command.at;
      sim.ScriptMenuAnswer(std::move(answer));
      continue;
    }
    if (command.kind == Kind::Save) {
      sim.ScriptSaveAnswer({command.savePath, start + command.at});
      continue;
    }
    if (command.kind == Kind::Dialog) {
      sim.ScriptDialogAnswer({command.buttonLabel, start + command.at});
      continue;
    }
    // The command is captured by copy, so the list may go away before the event fires; sim is
    // captured by reference and must still exist then.
    sim.ScheduleInput(start + command.at, [&sim, command] { Perform(sim, command); });
    // Scheduled apart, so that it runs once the desktop has handled what
    // the command caused.
    if (afterEach) sim.ScheduleInput(start + command.at, afterEach);
  }
}

}  // namespace tbhost
