#pragma once

// A position in device pixels; x grows to the right, y downwards.
namespace gfx {

struct Point {
  int x = 0;
  int y = 0;

  friend constexpr bool operator==(const Point&, const Point&) = default;
};

}  // namespace gfx
