#pragma once

#include <cstdint>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Rect.h"

// The pixel writer under every primitive: a target bitmap and a clip
// rectangle in device coordinates (already inside the bitmap). Every write is
// clipped here, so the rasterisers above it may produce coordinates anywhere.
namespace gfx {

class Canvas {
 public:
  // The clip is cut to the bitmap's bounds.
  Canvas(Bitmap& target, const Rect& clip);

  Bitmap& Target() { return target_; }
  const Rect& Clip() const { return clip_; }

  // Overwrites pixels [x0, x1) of row y with an opaque pixel.
  void FillSpan(int y, int x0, int x1, std::uint32_t pixel);
  void FillRect(const Rect& rect, std::uint32_t pixel);
  void SetPixel(int x, int y, std::uint32_t pixel) {
    if (clip_.Contains(x, y)) target_.Pixel(x, y) = pixel;
  }
  // Blends the colour of pixel over the target with an opacity of alpha
  // (0..255); the pixel's own alpha is not used.
  void BlendPixel(int x, int y, std::uint32_t pixel, int alpha) {
    if (clip_.Contains(x, y)) target_.Pixel(x, y) = Over(target_.Pixel(x, y), pixel, alpha);
  }

  // Straight-alpha source-over of the colour of src at opacity alpha
  // (0..255) onto dst. Over an opaque target this is a plain mix, exact for
  // every alpha and without branches on it.
  static std::uint32_t Over(std::uint32_t dst, std::uint32_t src, int alpha) {
    if ((dst >> 24) == 0xFF) return Mix(dst, src, static_cast<std::uint32_t>(alpha));
    return OverTranslucent(dst, src, alpha);
  }

  // dst + (src - dst) * alpha / 255 per colour channel, rounded, opaque.
  static std::uint32_t Mix(std::uint32_t dst, std::uint32_t src, std::uint32_t alpha) {
    const std::uint32_t inv = 255 - alpha;
    // Red and blue travel together in one word, green alone; each product
    // fits in 16 bits of its lane, and (x + 128 + ((x + 128) >> 8)) >> 8 is
    // x / 255 rounded for every product of two bytes.
    std::uint32_t rb = (src & 0xFF00FFu) * alpha + (dst & 0xFF00FFu) * inv + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = (src & 0xFF00u) * alpha + (dst & 0xFF00u) * inv + 0x8000u;
    g = ((g + ((g >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
    return 0xFF000000u | rb | g;
  }

  // Row versions of Over for the hot loops: n pixels of dst, blended with
  // one colour at the opacities in alpha (text), or with src at its own
  // alpha (pictures). Runs of opaque target pixels are mixed four at a time
  // with SIMD where the processor has it; the results equal Over's.
  static void BlendRow(std::uint32_t* dst, const std::uint8_t* alpha, std::uint32_t colour, int n);
  // BlendRow over height rows, each stride pixels (dst) or bytes (alpha) on
  // from the one before.
  static void BlendRows(std::uint32_t* dst, int dstStride, const std::uint8_t* alpha, int alphaStride,
                        int width, int height, std::uint32_t colour);
  static void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n);

 private:
  static std::uint32_t OverTranslucent(std::uint32_t dst, std::uint32_t src, int alpha);

  Bitmap& target_;
  Rect clip_;
};

}  // namespace gfx
