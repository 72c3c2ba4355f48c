#pragma once

#include <ostream>
#include <string>

#include "platform/desktop/Types.h"

namespace testsupport {

// What a window saw of the mouse: the message and its point (client
// coordinates, or the screen point of a wheel) with the left button's state
// while handling it. Tests of each desktop backend log these and compare.
struct Seen {
  std::string window;
  desktop::UINT message = 0;
  desktop::Point point;
  bool leftDown = false;

  friend bool operator==(const Seen&, const Seen&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << s.window << ":0x" << std::hex << s.message << std::dec << "@" << s.point.x << "," << s.point.y
             << (s.leftDown ? "+L" : "");
}

}  // namespace testsupport
