#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/Input.h"
#include "platform/desktop/SimBackend.h"

// The scripted user of --input: one command a line, each at a virtual time
// T (milliseconds since the run started):
//
//   T move X,Y              the pointer to a screen point
//   T move popup:X,Y        the pointer to a client point of the popup as it
//                           is at T
//   T down|up|click BUTTON  left, right or middle
//   T wheel DELTA           120 a notch, positive away from the user
//   T hotkey TEXT           a key combination as the settings write it
//                           ("ctrl+alt+n")
//   T menu PATH|#ID|none    the answer to the next menu, given at T: an item
//                           by its label path ("Skins > Glass", "&" left out,
//                           any case), by its id, or nothing chosen; a menu
//                           open earlier stays open until T, a later one is
//                           answered at once. A menu without an answer
//                           closes at once, nothing chosen.
//   T save PATH|cancel      the answer to the next save dialog, given at T as
//                           a menu answer is: the path typed, or a cancel; a
//                           save dialog without an answer is cancelled.
//   T dialog LABEL          the button to press in the next dialog (its label
//                           without "&", any case), given at T likewise; a
//                           dialog without an answer gets its default button.
//   T appcommand NAME       a media key whatever has the focus: next,
//                           previous, stop, playpause or a command number;
//                           one shell event (HSHELL_APPCOMMAND)
//
// Blank lines and lines starting with "#" are left out.
namespace tbhost {

struct InputCommand {
  enum class Kind { Move, Down, Up, Click, Wheel, Hotkey, Menu, Save, Dialog, AppCommand };
  Kind kind = Kind::Move;
  // The line of the script it came from, counting from 1.
  int line = 0;
  desktop::Millis at = 0;
  // Move: the point, on the screen or (popupPoint) in the popup.
  desktop::Point point;
  bool popupPoint = false;
  desktop::MouseButton button = desktop::MouseButton::Left;
  // Wheel: the distance.
  int delta = 0;
  // Hotkey: the MOD_ flags and the virtual key.
  std::uint32_t modifiers = 0;
  std::uint32_t key = 0;
  // AppCommand: the command number of the media key.
  std::uint32_t appCommand = 0;
  // Menu: the answer, its time relative to the start of the run.
  desktop::MenuAnswer answer;
  // Save: the path, nothing for a cancel.
  std::optional<std::string> savePath;
  // Dialog: the button's label.
  std::string buttonLabel;
};

struct ParsedInput {
  std::vector<InputCommand> commands;
  // "line N: why" for the first line that is not a command; empty when
  // every line is one.
  std::string error;
};

ParsedInput ParseInput(std::istream& in);

// Schedules every command on the simulated desktop, at start + its time,
// and queues the menu answers. afterEach (may be empty) runs after each
// command other than a menu answer, at the same instant, once the desktop has
// handled the messages the command caused (the host writes a frame there).
void ScheduleInput(desktop::SimBackend& sim, const std::vector<InputCommand>& commands, desktop::Millis start,
                   std::function<void()> afterEach);

}  // namespace tbhost
