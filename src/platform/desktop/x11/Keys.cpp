/*
 * Translates between the desktop's key and modifier codes and those of X. Keys go one way, from
 * virtual key to keysym, first by contiguous ranges and then by a table search. Modifiers go both
 * ways through one shared table, so the two directions cannot drift apart.
 */
#include "platform/desktop/x11/Keys.h"

#include "platform/desktop/HotKey.h"

// Xlib's headers come after every header of ours (see Connection.h).
#include <X11/X.h>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace desktop::x11 {
namespace {

struct NamedKey {
  UINT virtualKey;
  KeySym keysym;
};

// The named virtual keys; digits, letters, the numeric pad's digits and the
// function keys follow from their ranges.
constexpr NamedKey kNamedKeys[] = {
    {3, XK_Cancel},      {8, XK_BackSpace},   {9, XK_Tab},          {12, XK_Clear},       {13, XK_Return},
    {16, XK_Shift_L},    {17, XK_Control_L},  {18, XK_Alt_L},       {19, XK_Pause},       {20, XK_Caps_Lock},
    {27, XK_Escape},     {32, XK_space},      {33, XK_Prior},       {34, XK_Next},        {35, XK_End},
    {36, XK_Home},       {37, XK_Left},       {38, XK_Up},          {39, XK_Right},       {40, XK_Down},
    {41, XK_Select},     {42, XK_Print},      {43, XK_Execute},     {44, XK_Print},       {45, XK_Insert},
    {46, XK_Delete},     {47, XK_Help},       {91, XK_Super_L},     {92, XK_Super_R},     {93, XK_Menu},
    {106, XK_KP_Multiply}, {107, XK_KP_Add},  {108, XK_KP_Separator}, {109, XK_KP_Subtract},
    {110, XK_KP_Decimal}, {111, XK_KP_Divide},
    {0xB0, XF86XK_AudioNext}, {0xB1, XF86XK_AudioPrev}, {0xB2, XF86XK_AudioStop}, {0xB3, XF86XK_AudioPlay},
};

struct ModifierBit {
  UINT modifier;
  unsigned mask;
};

// A fixed pairing: Alt is taken to be Mod1 and the Win key Mod4, without asking the server for its
// modifier mapping.
constexpr ModifierBit kModifiers[] = {
    {MOD_ALT, Mod1Mask}, {MOD_CONTROL, ControlMask}, {MOD_SHIFT, ShiftMask}, {MOD_WIN, Mod4Mask}};

}  // namespace

unsigned long KeySymOfVirtualKey(UINT virtualKey) {
  if (virtualKey >= '0' && virtualKey <= '9') return XK_0 + (virtualKey - '0');
  // Letters give the lower-case keysym, the one a key has without Shift: 'C' is two past 'A' and
  // gives XK_c.
  if (virtualKey >= 'A' && virtualKey <= 'Z') return XK_a + (virtualKey - 'A');
  if (virtualKey >= 96 && virtualKey <= 105) return XK_KP_0 + (virtualKey - 96);
  // Covers F1 to F24; 123, for example, is 11 past 112 and gives XK_F12.
  if (virtualKey >= 112 && virtualKey <= 135) return XK_F1 + (virtualKey - 112);
  // Codes 42 and 44 both give XK_Print, so a keysym does not always lead back to a single virtual
  // key.
  for (const NamedKey& key : kNamedKeys) {
    if (key.virtualKey == virtualKey) return key.keysym;
  }
  return NoSymbol;
}

unsigned ModifierMask(UINT modifiers) {
  unsigned mask = 0;
  for (const ModifierBit& bit : kModifiers) {
    if ((modifiers & bit.modifier) != 0) mask |= bit.mask;
  }
  return mask;
}

// Bits without a table entry are dropped, so a state of ControlMask with LockMask gives just
// MOD_CONTROL, and Caps Lock does not affect the result.
UINT ModifiersOfState(unsigned state) {
  UINT modifiers = 0;
  for (const ModifierBit& bit : kModifiers) {
    if ((state & bit.mask) != 0) modifiers |= bit.modifier;
  }
  return modifiers;
}

}  // namespace desktop::x11
