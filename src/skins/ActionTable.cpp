/*
 * Holds the hot spots' actions as one constant table and looks it up two ways: ActionCode turns a
 * skin's action name into a code, and FindAction turns a code back into the row that says what to
 * do. The table never changes, so pointers and spans into it stay good for the whole run.
 */
#include "skins/ActionTable.h"

#include <algorithm>
#include <string>

#include "platform/desktop/Styles.h"
#include "platform/text/AsciiCase.h"
#include "skins/ActionNames.h"

namespace tb {
namespace {

using E = ActionEffect;

// Each row's code equals its index in kActionNames, so that ActionName and this table agree on a
// code's name. Fields left out keep their defaults: only codes 0 and 8 hide the popup. Restore,
// show and maximize set forgetsForeground; hide and minimize do not.
constexpr ActionEntry kActions[] = {
    {.name = kActionNames[0], .code = 0, .effect = E::None, .hides = true},
    {.name = kActionNames[1], .code = 1, .effect = E::PlaylistMenu},
    {.name = kActionNames[2], .code = 2, .effect = E::SendToMenu},
    {.name = kActionNames[3], .code = 3, .effect = E::Playback, .playback = &HostPlayback::Previous},
    {.name = kActionNames[4], .code = 4, .effect = E::Playback, .playback = &HostPlayback::Play},
    {.name = kActionNames[5], .code = 5, .effect = E::Playback, .playback = &HostPlayback::Pause},
    {.name = kActionNames[6], .code = 6, .effect = E::Playback, .playback = &HostPlayback::Stop},
    {.name = kActionNames[7], .code = 7, .effect = E::Playback, .playback = &HostPlayback::Next},
    {.name = kActionNames[8], .code = 8, .effect = E::None, .hides = true},
    {.name = kActionNames[9], .code = 9, .effect = E::HostWindow, .showCommand = desktop::SW_RESTORE,
     .forgetsForeground = true},
    {.name = kActionNames[10], .code = 10, .effect = E::HostWindow, .showCommand = desktop::SW_SHOW,
     .forgetsForeground = true},
    {.name = kActionNames[11], .code = 11, .effect = E::HostWindow, .showCommand = desktop::SW_HIDE},
    {.name = kActionNames[12], .code = 12, .effect = E::HostWindow,
     .showCommand = desktop::SW_MINIMIZE},
    {.name = kActionNames[13], .code = 13, .effect = E::HostWindow,
     .showCommand = desktop::SW_MAXIMIZE, .forgetsForeground = true},
    {.name = kActionNames[14], .code = 14, .effect = E::MuteToggle},
    {.name = kActionNames[15], .code = 15, .effect = E::VolumeStep, .volumeStep = 10},
    {.name = kActionNames[16], .code = 16, .effect = E::VolumeStep, .volumeStep = -10},
};

}  // namespace

std::span<const ActionEntry> ActionTable() { return kActions; }

std::int32_t ActionCode(std::string_view name) {
  const std::string lower = text::ToLowerAscii(name);
  const auto* found = std::find_if(std::begin(kActions), std::end(kActions), [&lower](const ActionEntry& entry) {
    // Skips the nameless code 8, so an empty name ends up as 0 rather than 8. "Playback.Next" is
    // lowered to "playback.next" and gives 7.
    return !entry.name.empty() && entry.name == lower;
  });
  return found == std::end(kActions) ? 0 : found->code;
}

const ActionEntry* FindAction(std::int32_t code) {
  // Compares the code field instead of indexing, so a negative or too large number simply finds no
  // row.
  const auto* found = std::find_if(std::begin(kActions), std::end(kActions),
                                   [code](const ActionEntry& entry) { return entry.code == code; });
  return found == std::end(kActions) ? nullptr : found;
}

}  // namespace tb
