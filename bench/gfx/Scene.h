#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The popup scene both renderers draw: 400 x 160 pixels with a vertical
// gradient, a 3-D border, a rounded rectangle, two dashed lines, four lines
// of text (one word-wrapped, one cut with an ellipsis), three 32-bit pictures
// blended by their alpha and five 16 x 16 stars. The pictures are made here,
// in straight (not premultiplied) 0xAARRGGBB.
namespace scene {

inline constexpr int kWidth = 400;
inline constexpr int kHeight = 160;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, straight alpha
};

struct Placed {
  const Picture* picture;
  int x;
  int y;
};

struct TextItem {
  std::string text;
  int left, top, right, bottom;
  bool bold;
  bool wordWrap;
  bool ellipsis;
};

struct Scene {
  Picture cover;   // 64 x 64, soft edges
  Picture button;  // 24 x 24 disc
  Picture star;    // 16 x 16
  std::vector<Placed> blits;
  std::vector<TextItem> texts;
};

Scene MakeScene();

// Colours of the fixed parts, 0xRRGGBB.
inline constexpr std::uint32_t kGradientTop = 0x0A246A;
inline constexpr std::uint32_t kGradientBottom = 0xFFFFFF;
inline constexpr std::uint32_t kFrameColour = 0x203040;
inline constexpr std::uint32_t kTextColour = 0x101010;
inline constexpr int kFontPixels = 13;  // character height

}  // namespace scene
