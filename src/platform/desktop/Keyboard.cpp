/*
 * Hands key events to the current backend one by one; after a refusal the remaining events are not
 * tried.
 */
#include "platform/desktop/Keyboard.h"

#include "platform/desktop/Desktop.h"

namespace desktop {

UINT SendInput(std::span<const KeyEvent> events) {
  Backend& backend = Desktop::Instance().CurrentBackend();
  UINT sent = 0;
  for (const KeyEvent& event : events) {
    if (!backend.SynthesizeKey(event)) break;
    ++sent;
  }
  return sent;
}

}  // namespace desktop
