/*
 * Pastes text into the focused window through the clipboard and simulated keystrokes.
 */
#include "publishing/Paste.h"

#include "platform/desktop/Clipboard.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Keyboard.h"

namespace tb {

void PasteText(const std::string& text) {
  // Returning here also skips the keystrokes, which would otherwise paste the old contents.
  if (!desktop::OpenClipboard(desktop::kNoWindow)) return;
  desktop::EmptyClipboard();
  desktop::SetClipboardData(desktop::kClipboardText, text);
  // Closed before the wait, so other programs can open the clipboard meanwhile.
  desktop::CloseClipboard();
  desktop::Sleep(kPasteWaitMs);
  static constexpr desktop::UINT kV = 'V';
  static constexpr desktop::KeyEvent kKeys[] = {
      {desktop::VK_CONTROL, 0, false}, {kV, 0, false}, {kV, 0, true}, {desktop::VK_CONTROL, 0, true}};
  desktop::SendInput(kKeys);
}

}  // namespace tb
