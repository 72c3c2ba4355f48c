#pragma once

#include "platform/desktop/Types.h"

// The desktop's virtual-key codes and hotkey modifiers in X terms.
namespace desktop::x11 {

// The keysym of the virtual key (letters as lower case), 0 (NoSymbol) for
// a key X has no symbol for (the mouse buttons).
unsigned long KeySymOfVirtualKey(UINT virtualKey);

// The X modifier mask of MOD_ALT, MOD_CONTROL, MOD_SHIFT and MOD_WIN.
unsigned ModifierMask(UINT modifiers);

// The MOD_ flags of an X modifier state (other bits ignored).
UINT ModifiersOfState(unsigned state);

}  // namespace desktop::x11
