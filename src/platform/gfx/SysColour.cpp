#include "platform/gfx/SysColour.h"

#include <array>

namespace gfx {

namespace {

// The classic scheme, by index.
constexpr std::array<Colour, kSysColourCount> kClassic = {
    MakeColour(212, 208, 200),  // 0 scroll bar
    MakeColour(58, 110, 165),   // 1 desktop background
    MakeColour(10, 36, 106),    // 2 active caption
    MakeColour(128, 128, 128),  // 3 inactive caption
    MakeColour(212, 208, 200),  // 4 menu
    MakeColour(255, 255, 255),  // 5 window
    MakeColour(0, 0, 0),        // 6 window frame
    MakeColour(0, 0, 0),        // 7 menu text
    MakeColour(0, 0, 0),        // 8 window text
    MakeColour(255, 255, 255),  // 9 caption text
    MakeColour(212, 208, 200),  // 10 active border
    MakeColour(212, 208, 200),  // 11 inactive border
    MakeColour(128, 128, 128),  // 12 application workspace
    MakeColour(10, 36, 106),    // 13 highlight
    MakeColour(255, 255, 255),  // 14 highlight text
    MakeColour(212, 208, 200),  // 15 button face (3-D face)
    MakeColour(128, 128, 128),  // 16 button shadow (3-D shadow)
    MakeColour(128, 128, 128),  // 17 grey text
    MakeColour(0, 0, 0),        // 18 button text
    MakeColour(212, 208, 200),  // 19 inactive caption text
    MakeColour(255, 255, 255),  // 20 button highlight (3-D highlight)
    MakeColour(64, 64, 64),     // 21 3-D dark shadow
    MakeColour(212, 208, 200),  // 22 3-D light
    MakeColour(0, 0, 0),        // 23 tooltip text
    MakeColour(255, 255, 225),  // 24 tooltip background
    MakeColour(181, 181, 181),  // 25 alternate button face
    MakeColour(0, 0, 128),      // 26 hot-tracked item
    MakeColour(166, 202, 240),  // 27 gradient of the active caption
    MakeColour(192, 192, 192),  // 28 gradient of the inactive caption
};

}  // namespace

Colour SysColour(int index) {
  if (index < 0 || index >= kSysColourCount) return 0;
  return kClassic[static_cast<std::size_t>(index)];
}

}  // namespace gfx
