#pragma once

#include "platform/gfx/Colour.h"

// The system colours: a fixed palette indexed like the Windows system colours
// (0 scroll bar ... 28 gradient of an inactive caption), holding the values of
// the classic Windows scheme. There is no desktop theme to follow, so every
// caller sees the same, stable values.
namespace gfx {

inline constexpr int kSysColourCount = 29;

// Index names for the entries the drawing code itself uses.
inline constexpr int kSysColourBtnFace = 15;
inline constexpr int kSysColourBtnShadow = 16;
inline constexpr int kSysColourBtnText = 18;
inline constexpr int kSysColourBtnHighlight = 20;
inline constexpr int kSysColour3dDkShadow = 21;
inline constexpr int kSysColour3dLight = 22;

// The colour (0x00BBGGRR) of a system colour index; 0 (black) for an index
// outside 0..28, as the system reports for an invalid index.
Colour SysColour(int index);

}  // namespace gfx
