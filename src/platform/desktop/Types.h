#pragma once

#include <cstdint>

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

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A half-open rectangle: right and bottom are outside it.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace desktop
