#pragma once

// A width and height in device pixels. Sizes are not clamped: a negative
// width or height is kept as given and reads as empty.
namespace gfx {

struct Size {
  int width = 0;
  int height = 0;

  constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

  friend constexpr bool operator==(const Size&, const Size&) = default;
};

}  // namespace gfx
