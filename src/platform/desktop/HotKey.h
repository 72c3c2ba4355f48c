#pragma once

#include "platform/desktop/Types.h"

// System-wide hotkeys. A registered hotkey posts WM_HOTKEY to its window when
// pressed: wParam is the id, lParam holds the modifiers in its low word and
// the virtual-key code in its high word.
namespace desktop {

constexpr UINT MOD_ALT = 0x1;
constexpr UINT MOD_CONTROL = 0x2;
constexpr UINT MOD_SHIFT = 0x4;
constexpr UINT MOD_WIN = 0x8;

// Registers the combination for the window under id. Refused (false) for a
// window that is not live, an id the window already uses, and a combination
// that is taken: by any registered hotkey, or by another program (the
// backend's grab fails).
bool RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT virtualKey);

// False when the window has no hotkey with that id.
bool UnregisterHotKey(HWND hwnd, int id);

}  // namespace desktop
