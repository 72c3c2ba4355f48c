/*
 * Writes spans and rectangles inside the clip and blends rows of pixels over a target. The row
 * blends are static and know no clip, so their callers must pass ranges that lie inside the
 * bitmap. They take four pixels at a time while the target is opaque and fall back to Over for
 * mixed groups and for the last pixels of a row.
 */
#include "platform/gfx/Canvas.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gfx/Colour.h"

namespace gfx {

Canvas::Canvas(Bitmap& target, const Rect& clip) : target_(target), clip_(clip.Intersect(target.Bounds())) {}

void Canvas::FillSpan(int y, int x0, int x1, std::uint32_t pixel) {
  if (y < clip_.top || y >= clip_.bottom) return;
  x0 = std::max(x0, clip_.left);
  x1 = std::min(x1, clip_.right);
  // Tested after the cut, so a reversed span or one wholly beside the clip writes nothing.
  if (x0 >= x1) return;
  std::uint32_t* row = target_.Row(y);
  std::fill(row + x0, row + x1, pixel);
}

void Canvas::FillRect(const Rect& rect, std::uint32_t pixel) {
  const Rect r = rect.Intersect(clip_);
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint32_t* row = target_.Row(y);
    std::fill(row + r.left, row + r.right, pixel);
  }
}

#if defined(__SSE2__)
namespace {

// Mixes four opaque target pixels with four source pixels at four
// opacities given as 16-bit lanes (each pixel's value in its four channel
// lanes): the same rounding as Mix, eight channels per instruction.
inline __m128i Mix4(__m128i dst, __m128i src, __m128i alphaLo, __m128i alphaHi) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(128);
  auto mix = [&](__m128i d, __m128i s, __m128i a) {
    // The sum is at most 255 * 255 + 128 = 65153, which fits an unsigned 16-bit lane. Source 255
    // over 0 at opacity 128 gives 32640 + 128 = 32768, then (32768 + 128) >> 8 = 128.
    __m128i x =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))), half);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  const __m128i lo = mix(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi8(src, zero), alphaLo);
  const __m128i hi = mix(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi8(src, zero), alphaHi);
  // The alpha lanes were mixed along with the colours; the OR sets them back to 255.
  return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}

inline bool AllOpaque4(__m128i pixels) {
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // The masked colour bytes are zero on both sides and compare equal, so only the four alphas
  // decide.
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(pixels, alphaMask), alphaMask)) == 0xFFFF;
}

}  // namespace
#endif

void Canvas::BlendRow(std::uint32_t* dst, const std::uint8_t* alpha, std::uint32_t colour, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i src = _mm_set1_epi32(static_cast<int>(colour));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    __m128i* at = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(at);
    // Mix4 holds for opaque targets only; one translucent pixel sends its whole group through
    // Over.
    if (!AllOpaque4(d)) {
      for (int k = i; k < i + 4; ++k) dst[k] = Over(dst[k], colour, alpha[k]);
      continue;
    }
    std::uint32_t four;
    // Copies exactly four bytes, with no demand on the alignment of alpha.
    std::memcpy(&four, alpha + i, sizeof four);
    __m128i a = _mm_cvtsi32_si128(static_cast<int>(four));
    // Doubling twice turns the opacities a b c d into aaaa bbbb cccc dddd, one copy for each
    // channel of a pixel.
    a = _mm_unpacklo_epi8(a, a);
    a = _mm_unpacklo_epi16(a, a);
    _mm_storeu_si128(at, Mix4(d, src, _mm_unpacklo_epi8(a, zero), _mm_unpackhi_epi8(a, zero)));
  }
#endif
  for (; i < n; ++i) dst[i] = Over(dst[i], colour, alpha[i]);
}

void Canvas::BlendRows(std::uint32_t* dst, int dstStride, const std::uint8_t* alpha, int alphaStride,
                       int width, int height, std::uint32_t colour) {
  for (int y = 0; y < height; ++y) {
    // Widened before the multiplication, so the offset is not bound to the range of int.
    BlendRow(dst + static_cast<std::ptrdiff_t>(y) * dstStride,
             alpha + static_cast<std::ptrdiff_t>(y) * alphaStride, colour, width);
  }
}

void Canvas::BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    __m128i* at = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(at);
    if (!AllOpaque4(d)) {
      for (int k = i; k < i + 4; ++k) dst[k] = Over(dst[k], src[k], static_cast<int>(src[k] >> 24));
      continue;
    }
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Each pixel's alpha (channel lane 3) spread over its four lanes.
    const __m128i slo = _mm_unpacklo_epi8(s, zero);
    const __m128i shi = _mm_unpackhi_epi8(s, zero);
    const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
    const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
    _mm_storeu_si128(at, Mix4(d, s, alo, ahi));
  }
#endif
  for (; i < n; ++i) dst[i] = Over(dst[i], src[i], static_cast<int>(src[i] >> 24));
}

// Handles targets that are not opaque, where the target's own alpha weighs its colour.
std::uint32_t Canvas::OverTranslucent(std::uint32_t dst, std::uint32_t src, int alpha) {
  if (alpha <= 0) return dst;
  if (alpha >= 255) return src | 0xFF000000u;
  const int da = PixelAlpha(dst);
  // Result alpha and colours in units of 255 * 255, so one division ends it.
  const int outA255 = alpha * 255 + da * (255 - alpha);
  if (outA255 == 0) return 0;
  auto channel = [&](int s, int d) {
    return (s * alpha * 255 + d * da * (255 - alpha) + outA255 / 2) / outA255;
  };
  // Red 255 at alpha 128 over black at alpha 128: outA255 is 32640 + 16256 = 48896, so the alpha
  // becomes 192 and the red 170.
  return MakePixel((outA255 + 127) / 255, channel(PixelRed(src), PixelRed(dst)),
                   channel(PixelGreen(src), PixelGreen(dst)), channel(PixelBlue(src), PixelBlue(dst)));
}

}  // namespace gfx
