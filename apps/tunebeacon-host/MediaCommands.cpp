/*
 * Maps script words to application command numbers and carries those numbers out on the substitute
 * host's player. The names in kCommands and the cases of AnswerAppCommand use the same numbers, so
 * a change to one needs the other.
 */
#include "MediaCommands.h"

#include <charconv>

#include "hostsim/SimState.h"

namespace tbhost {
namespace {

struct CommandName {
  std::string_view name;
  desktop::UINT command;
};

constexpr CommandName kCommands[] = {{"next", 11}, {"previous", 12}, {"stop", 13}, {"playpause", 14}};

// Twelve bits, so a parsed command shifted by AppCommandLParam leaves the top four bits of the
// high word clear.
constexpr desktop::UINT kLargestCommand = 0x0FFF;

}  // namespace

std::optional<desktop::UINT> ParseAppCommand(std::string_view word) {
  for (const CommandName& entry : kCommands) {
    if (word == entry.name) return entry.command;
  }
  desktop::UINT number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  // The whole word must be digits: "12x" stops before the x and "-1" does not parse as unsigned,
  // so both give nothing, as does 4096.
  if (word.empty() || error != std::errc() || end != word.data() + word.size() || number > kLargestCommand) {
    return std::nullopt;
  }
  return number;
}

bool AnswerAppCommand(hostsim::Host& host, desktop::UINT command) {
  hostsim::SimState& player = host.Player();
  // Brings the player up to the present first, so that the choice between pause and play below
  // sees its current state.
  player.Sync();
  switch (command) {
    case 11:
      player.Next();
      return true;
    case 12:
      player.Previous();
      return true;
    case 13:
      player.Stop();
      return true;
    case 14:
      if (player.library.state == 2) {
        player.Pause();
      } else {
        player.Play();
      }
      return true;
    default:
      return false;
  }
}

// Command 14 becomes 0x000E0000.
desktop::LPARAM AppCommandLParam(desktop::UINT command) { return static_cast<desktop::LPARAM>((command & 0xFFFF) << 16); }

}  // namespace tbhost
