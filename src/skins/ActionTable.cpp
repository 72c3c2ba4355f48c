#include "skins/ActionTable.h"

#include <algorithm>
#include <string>

#include "platform/desktop/Styles.h"
#include "platform/text/AsciiCase.h"

namespace tb {
namespace {

using E = ActionEffect;

constexpr ActionEntry kActions[] = {
    {.name = "popup.close", .code = 0, .effect = E::None, .hides = true},
    {.name = "popup.playlist", .code = 1, .effect = E::PlaylistMenu},
    {.name = "popup.sendto", .code = 2, .effect = E::SendToMenu},
    {.name = "playback.previous", .code = 3, .effect = E::Playback, .playback = &HostPlayback::Previous},
    {.name = "playback.play", .code = 4, .effect = E::Playback, .playback = &HostPlayback::Play},
    {.name = "playback.pause", .code = 5, .effect = E::Playback, .playback = &HostPlayback::Pause},
    {.name = "playback.stop", .code = 6, .effect = E::Playback, .playback = &HostPlayback::Stop},
    {.name = "playback.next", .code = 7, .effect = E::Playback, .playback = &HostPlayback::Next},
    {.name = "", .code = 8, .effect = E::None, .hides = true},
    {.name = "application.window.restore", .code = 9, .effect = E::HostWindow, .showCommand = desktop::SW_RESTORE,
     .forgetsForeground = true},
    {.name = "application.window.show", .code = 10, .effect = E::HostWindow, .showCommand = desktop::SW_SHOW,
     .forgetsForeground = true},
    {.name = "application.window.hide", .code = 11, .effect = E::HostWindow, .showCommand = desktop::SW_HIDE},
    {.name = "application.window.minimize", .code = 12, .effect = E::HostWindow,
     .showCommand = desktop::SW_MINIMIZE},
    {.name = "application.window.maximize", .code = 13, .effect = E::HostWindow,
     .showCommand = desktop::SW_MAXIMIZE, .forgetsForeground = true},
    {.name = "mixer.mute.toggle", .code = 14, .effect = E::MuteToggle},
    {.name = "mixer.volume.increase", .code = 15, .effect = E::VolumeStep, .volumeStep = 10},
    {.name = "mixer.volume.decrease", .code = 16, .effect = E::VolumeStep, .volumeStep = -10},
};

}  // namespace

std::span<const ActionEntry> ActionTable() { return kActions; }

std::int32_t ActionCode(std::string_view name) {
  const std::string lower = text::ToLowerAscii(name);
  const auto* found = std::find_if(std::begin(kActions), std::end(kActions), [&lower](const ActionEntry& entry) {
    return !entry.name.empty() && entry.name == lower;
  });
  return found == std::end(kActions) ? 0 : found->code;
}

const ActionEntry* FindAction(std::int32_t code) {
  const auto* found = std::find_if(std::begin(kActions), std::end(kActions),
                                   [code](const ActionEntry& entry) { return entry.code == code; });
  return found == std::end(kActions) ? nullptr : found;
}

}  // namespace tb
