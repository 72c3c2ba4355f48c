#pragma once

#include <cstdint>

#include "platform/gfx/Rect.h"

// The handle and value types of the desktop layer. Window handles are small
// numbers handed out by the desktop (never addresses), so that they fit the
// 32-bit handle property a host reads and so that a destroyed window's handle
// can be recognised as stale.
namespace desktop {

enum class HWND : std::uint32_t {};
constexpr HWND kNoWindow{};

using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Milliseconds on the desktop's clock (virtual in the simulated desktop).
using Millis = std::uint64_t;

// Positions and rectangles are the drawing layer's: one rectangle type for
// the whole program, half-open (right and bottom are outside it).
using gfx::Point;
using gfx::Rect;
using gfx::Size;

// A cursor handle. The system cursors are shared handles that nobody frees.
enum class HCURSOR : std::uint32_t {};
constexpr HCURSOR kNoCursor{};

}  // namespace desktop
