#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The names of the hot spots' actions, by code (0 to 16; code 8 has no
// name), in lower case as the action table matches them. Header only, so
// that a program watching the plug-in (the headless host) names the action
// it is told of by code without linking the skins.
namespace tb {

inline constexpr std::string_view kActionNames[] = {
    "popup.close",
    "popup.playlist",
    "popup.sendto",
    "playback.previous",
    "playback.play",
    "playback.pause",
    "playback.stop",
    "playback.next",
    "",
    "application.window.restore",
    "application.window.show",
    "application.window.hide",
    "application.window.minimize",
    "application.window.maximize",
    "mixer.mute.toggle",
    "mixer.volume.increase",
    "mixer.volume.decrease",
};

// The name of a code; empty for code 8 and for a code outside 0 to 16.
inline std::string_view ActionName(std::int32_t code) {
  const std::span<const std::string_view> names = kActionNames;
  return code >= 0 && static_cast<size_t>(code) < names.size() ? names[static_cast<size_t>(code)] : std::string_view{};
}

}  // namespace tb
