/*
 * Computes the benchmark's test scene, so no image files are needed and each run gets the same
 * pixels. Three makers fill the pictures row by row from formulas, two of them using sampled
 * coverage as alpha for smooth outlines, and MakeScene then places the pictures and texts.
 */
#include "Scene.h"

#include <algorithm>
#include <cmath>

namespace scene {

namespace {

// Coverage of a shape at a pixel, from a 4 x 4 grid of samples.
template <typename Inside>
int Coverage(int x, int y, Inside inside) {
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
  }
  // The samples lie at 1/8, 3/8, 5/8 and 7/8 of the pixel each way. 16 hits give 255, 8 give 127
  // and none gives 0.
  return hits * 255 / 16;
}

// Each part must be within 0 to 255, or its bits spill into the neighbouring channel.
std::uint32_t Argb(int a, int r, int g, int b) {
  return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
         (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

Picture MakeCover() {
  Picture p{64, 64, {}};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int edge = std::min({x, y, 63 - x, 63 - y});
      // Alpha rises with the distance to the nearest edge: 60 on the border, 252 eight pixels in,
      // and 255 from the ninth on, where 276 is capped.
      const int alpha = std::min(255, 60 + edge * 24);
      p.pixels.push_back(Argb(alpha, 40 + x * 3, 200 - y * 2, 120 + (x ^ y) % 64));
    }
  }
  return p;
}

Picture MakeButton() {
  Picture p{24, 24, {}};
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      // Radius 11 around the centre of a 24-pixel square leaves a one-pixel margin for the
      // softened rim.
      const int a = Coverage(x, y, [](double px, double py) { return std::hypot(px - 12, py - 12) < 11; });
      p.pixels.push_back(Argb(a, 30, 90 + y * 5, 200));
    }
  }
  return p;
}

Picture MakeStar() {
  // A five-pointed star: ten corners alternating between two radii.
  double cornersX[10], cornersY[10];
  for (int i = 0; i < 10; ++i) {
    // Starts straight up, as y grows downwards, and turns 36 degrees per corner; corner 0 is at
    // (8, 0.2).
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const double radius = i % 2 == 0 ? 7.8 : 3.2;
    cornersX[i] = 8 + radius * std::cos(angle);
    cornersY[i] = 8 + radius * std::sin(angle);
  }
  auto inside = [&](double px, double py) {
    bool in = false;
    // Even-odd test: each edge crossed to the right of the point flips the result. j trails i and
    // starts at 9, so the closing edge counts too.
    for (int i = 0, j = 9; i < 10; j = i++) {
      // A horizontal edge fails this first comparison, which keeps the division below from
      // dividing by zero.
      if ((cornersY[i] > py) != (cornersY[j] > py) &&
          px < (cornersX[j] - cornersX[i]) * (py - cornersY[i]) / (cornersY[j] - cornersY[i]) + cornersX[i]) {
        in = !in;
      }
    }
    return in;
  };
  Picture p{16, 16, {}};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) p.pixels.push_back(Argb(Coverage(x, y, inside), 255, 210, 0));
  }
  return p;
}

}  // namespace

Scene MakeScene() {
  Scene s;
  s.cover = MakeCover();
  s.button = MakeButton();
  s.star = MakeStar();
  s.blits = {{&s.cover, 14, 16}, {&s.button, 330, 112}, {&s.button, 360, 112}};
  // The stars start at x = 90, 108, 126, 144 and 162, two pixels apart, and like the buttons fit
  // between the dashed lines at y = 110 and 142.
  for (int i = 0; i < 5; ++i) s.blits.push_back({&s.star, 90 + i * 18, 118});
  s.texts = {
      {"Somewhere Beyond the Harbour Lights", 90, 16, 380, 34, true, false, false},
      {"The Lantern Quartet", 90, 36, 380, 52, false, false, false},
      {"Evening Tides (Anniversary Edition with Bonus Recordings and Notes)", 90, 54, 320, 84, false, true, false},
      {"03:58 / 320 kbps / track 7 of 12 / played 42 times this year", 90, 90, 320, 106, false, false, true},
  };
  return s;
}

}  // namespace scene
