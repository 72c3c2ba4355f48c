#pragma once

#include <span>

#include "platform/desktop/Types.h"

// Synthetic keyboard input: key presses and releases a program makes as if
// the user had typed them, for whatever window has the keyboard focus. The
// backend delivers them (the simulated one records them in order).
namespace desktop {

constexpr UINT VK_CONTROL = 0x11;

struct KeyEvent {
  UINT virtualKey = 0;
  UINT scanCode = 0;
  // False: the key goes down; true: it comes up.
  bool up = false;

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Sends the events in order and returns how many the backend took; it stops
// at the first one refused.
UINT SendInput(std::span<const KeyEvent> events);

}  // namespace desktop
