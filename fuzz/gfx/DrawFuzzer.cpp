// Plays the input as a list of drawing commands with arbitrary arguments on
// a small bitmap, so every primitive meets coordinates, sizes, pens and text
// from anywhere (the picture decoders drive this layer with values read from
// files) under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/gfx/DeviceContext.h"

namespace {

// Cursor over the fuzzer's bytes, which it borrows and does not copy. Reads past the end give zero
// instead of failing, so a command cut short by the end of the input still gets all its arguments.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Four bytes, high byte first. Unless the top two bits are both set, the result lies in -16 to
  // 80: 00 00 00 64 is 100, 100 % 97 is 3, giving -13. Otherwise the bits are kept as they are,
  // which gives -1073741824 to -1. An exhausted input yields -16.
  int Int() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    // Mostly small values near the bitmap, sometimes anything at all.
    if ((v & 0xC0000000u) != 0xC0000000u) return static_cast<int>(v % 97) - 16;
    std::int32_t s;
    std::memcpy(&s, &v, sizeof s);
    return s;
  }
  // Braces evaluate left to right, so x is always taken from the input before y.
  gfx::Point Point() { return {Int(), Int()}; }
  gfx::Rect Rect() { return {Int(), Int(), Int(), Int()}; }
  // Up to 23 arbitrary bytes, zeros and malformed UTF-8 included; a length byte of 30 gives 6.
  std::string Text() {
    std::string s;
    for (std::size_t n = Byte() % 24; n > 0; --n) s.push_back(static_cast<char>(Byte()));
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The fonts are created once and shared by all inputs; the bitmaps and the context are new for
  // each.
  static const auto font = gfx::Font::Create({.family = "DejaVu Sans", .height = -11});
  static const auto turned = gfx::Font::Create({.family = "DejaVu Sans", .height = -11, .escapement = -900});
  gfx::Bitmap target(40, 30, 0xFF808080u);
  gfx::Bitmap picture(5, 4, 0x80FF0000u);
  gfx::DeviceContext dc(target);
  Reader in(data, size);
  // The cap bounds the time one input can take.
  for (int commands = 0; !in.Done() && commands < 64; ++commands) {
    // The modulus must equal the number of cases; changing it gives saved inputs another meaning.
    switch (in.Byte() % 14) {
      case 0:
        dc.SelectPen({static_cast<gfx::PenStyle>(in.Byte() % 6), in.Int(), in.Byte() * 0x10101u});
        break;
      case 1: {
        const gfx::Point points[] = {in.Point(), in.Point(), in.Point()};
        dc.Polyline(points);
        break;
      }
      case 2: {
        const gfx::Point points[] = {in.Point(), in.Point(), in.Point(), in.Point()};
        dc.Polygon(points);
        break;
      }
      case 3:
        dc.Rectangle(in.Rect());
        break;
      case 4: {
        const gfx::Rect r = in.Rect();
        dc.RoundRect(r, in.Int(), in.Int());
        break;
      }
      case 5:
        dc.Ellipse(in.Rect());
        break;
      case 6: {
        gfx::Rect r = in.Rect();
        dc.DrawEdge(r, in.Byte() % 16, in.Byte() | (in.Byte() << 8));
        break;
      }
      case 7: {
        const gfx::TriVertex v[] = {{in.Int(), in.Int(), 0xFF00, 0, 0, 0},
                                    {in.Int(), in.Int(), 0, 0xFF00, 0, 0},
                                    {in.Int(), in.Int(), 0, 0, 0xFF00, 0}};
        const gfx::GradientTriangle t[] = {{0, 1, 2}};
        // Index 3 is one past the last vertex, so out-of-range indices are tried too.
        const gfx::GradientRect r[] = {{in.Byte() % 4, in.Byte() % 4}};
        dc.GradientFill(v, t);
        dc.GradientFill(v, r,
                        (in.Byte() & 1) ? gfx::GradientMode::kVertical : gfx::GradientMode::kHorizontal);
        break;
      }
      case 8: {
        const gfx::Rect dest = in.Rect();
        dc.StretchBlit(dest, picture, in.Rect(),
                       {.blendAlpha = (in.Byte() & 1) != 0,
                        .transparentColour = in.Byte() & 1 ? 0x0000FFu : gfx::NoColour,
                        .constantAlpha = in.Int()});
        break;
      }
      case 9: {
        const gfx::Rect box = in.Rect();
        dc.SelectFont((in.Byte() & 1) ? turned : font);
        // One byte sets alignment and flags: 37 gives alignment 1 with wordBreak (4) and
        // editControl (32).
        const std::uint8_t f = in.Byte();
        dc.DrawText(in.Text(), box,
                    {.align = static_cast<gfx::TextAlign>(f % 3),
                     .wordBreak = (f & 4) != 0,
                     .noPrefix = (f & 8) != 0,
                     .endEllipsis = (f & 16) != 0,
                     .editControl = (f & 32) != 0,
                     .noClip = (f & 64) != 0});
        break;
      }
      case 10:
        dc.SetOrigin(in.Point());
        break;
      case 11:
        dc.IntersectClip(in.Rect());
        break;
      case 12:
        dc.Save();
        break;
      case 13:
        // May come without a matching Save.
        dc.Restore();
        break;
    }
  }
  return 0;
}
