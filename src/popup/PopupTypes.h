#pragma once

#include <cstdint>

// The small value types of the popup window, with the numbers they have
// always had (observers read them from the popup's window properties).
namespace tb {

enum class PopupState { Hidden = 0, Hiding = 1, Showing = 2, Shown = 3 };

// The screen edge the taskbar was found on.
enum class TaskbarEdge { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// The bits of the taskbar detection's result.
inline constexpr std::uint32_t kEdgeFlagLeft = 1;
inline constexpr std::uint32_t kEdgeFlagTop = 2;
inline constexpr std::uint32_t kEdgeFlagRight = 4;
inline constexpr std::uint32_t kEdgeFlagBottom = 8;

// Which part of the picture a partly revealed window shows, named after the
// slide it serves: ForTop shows the bottom part (the picture comes down out
// of the top edge), ForLeft the right part; ForRight and ForBottom show the
// top-left part, which the growing window uncovers from its fixed edge.
enum class PaintAnchor { ForTop = 0, ForLeft = 1, ForRight = 2, ForBottom = 3 };

enum class RevealAnimation { Blend = 0, FromTop = 1, FromBottom = 2, FromLeft = 3, FromRight = 4 };

// The names observers write for the states and animations.
inline constexpr const char* kPopupStateNames[] = {"Hidden", "Hiding", "Showing", "Shown"};
inline constexpr const char* kRevealAnimationNames[] = {"Blend", "FromTop", "FromBottom", "FromLeft",
                                                        "FromRight"};

constexpr const char* PopupStateName(PopupState state) { return kPopupStateNames[static_cast<int>(state)]; }
constexpr const char* RevealAnimationName(RevealAnimation animation) {
  return kRevealAnimationNames[static_cast<int>(animation)];
}

}  // namespace tb
