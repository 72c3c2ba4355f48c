/*
 * Renders a Windows metafile to an Image by playing it on a bitmap. ReadLayout validates the
 * headers and finds where the records start; the window comes from the placeable header's bounds
 * or, without one, from FirstWindow's scan of the records. DecodeWmf derives the pixel size from
 * that window, limits it, and hands the same window to WmfPlayer, which replays the records
 * through a device context on the bitmap.
 */
#include "platform/imaging/WmfCodec.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/gfx/DeviceContext.h"
#include "platform/imaging/ByteReader.h"
#include "platform/imaging/WmfPlayer.h"

namespace imaging {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::uint16_t kHeaderWords = 9;
constexpr std::uint16_t kSetWindowOrg = 0x020B;
constexpr std::uint16_t kSetWindowExt = 0x020C;

struct Layout {
  std::optional<gfx::Rect> bounds;  // from the placeable header
  int unitsPerInch = 0;
  std::size_t recordsOffset = 0;
};

bool ReadLayout(std::span<const std::uint8_t> data, Layout& layout) {
  ByteReader in(data);
  std::size_t header = 0;
  if (in.U32() == kPlaceableKey) {
    in.U16();
    const int left = in.S16(), top = in.S16(), right = in.S16(), bottom = in.S16();
    layout.unitsPerInch = in.U16();
    // The corners may come in either order, so they are sorted before the emptiness test below.
    layout.bounds =
        gfx::Rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    header = kPlaceableSize;
  }
  // Without the key this goes back to 0, since the four bytes just read belong to the metafile
  // header.
  in.Seek(header);
  const std::uint16_t type = in.U16();
  const std::uint16_t headerWords = in.U16();
  const std::uint16_t version = in.U16();
  if (!in.Ok() || (type != 1 && type != 2) || headerWords != kHeaderWords ||
      (version != 0x0100 && version != 0x0300)) {
    return false;
  }
  // The metafile header is 18 bytes, so records start at 18, or at 22 + 18 = 40 behind a placeable
  // header.
  layout.recordsOffset = header + kHeaderWords * 2;
  // A placeable header needs a positive unitsPerInch because DecodeWmf divides by it.
  return layout.recordsOffset <= data.size() &&
         (!layout.bounds || (!layout.bounds->IsEmpty() && layout.unitsPerInch > 0));
}

// numerator / denominator to the nearest whole number (both positive), so
// that a bounding box of 191.92 pixels gives 192.
std::int64_t RoundedRatio(std::int64_t numerator, std::int64_t denominator) {
  return (numerator + denominator / 2) / denominator;
}

// The window the first window-origin and window-extent records set, for
// metafiles without a placeable header.
std::optional<gfx::Rect> FirstWindow(std::span<const std::uint8_t> records) {
  ByteReader in(records);
  std::optional<gfx::Point> origin;
  std::optional<gfx::Size> extent;
  while (in.Remaining() >= 6 && !extent) {
    const std::size_t start = in.Position();
    const std::uint32_t words = in.U32();
    const std::uint16_t function = in.U16();
    // Sizes count 16-bit words, including the three just read. A size of 0 would leave the loop
    // stuck on one record, and comparing in words avoids overflow for huge sizes.
    if (function == 0 || words < 3 || words - 3 > in.Remaining() / 2) break;
    if (function == kSetWindowOrg && !origin) {
      // Parameters are stored y before x, and likewise height before width below.
      const int y = in.S16(), x = in.S16();
      origin = gfx::Point{x, y};
    } else if (function == kSetWindowExt) {
      const int h = in.S16(), w = in.S16();
      extent = gfx::Size{w, h};
    }
    in.Seek(start + std::size_t{words} * 2);
  }
  // Negative extents pass: DecodeWmf takes absolute values for the picture size.
  if (!extent || extent->width == 0 || extent->height == 0) return std::nullopt;
  const gfx::Point o = origin.value_or(gfx::Point{});
  return gfx::Rect::FromXywh(o.x, o.y, extent->width, extent->height);
}

}  // namespace

bool LooksLikeWmf(std::span<const std::uint8_t> data) {
  ByteReader in(data);
  const std::uint32_t key = in.U32();
  // The key alone is enough here; ReadLayout checks the rest, and its refusal is reported as
  // damage.
  if (key == kPlaceableKey) return true;
  in.Seek(0);
  const std::uint16_t type = in.U16(), headerWords = in.U16(), version = in.U16();
  return in.Ok() && (type == 1 || type == 2) && headerWords == kHeaderWords &&
         (version == 0x0100 || version == 0x0300);
}

Decoded DecodeWmf(std::span<const std::uint8_t> data) {
  if (!LooksLikeWmf(data)) return Decoded::Fail(DecodeError::kWrongFormat);
  Image image;
  Layout layout;
  if (!ReadLayout(data, layout)) return Decoded::Fail(DecodeError::kDamaged);
  const auto records = data.subspan(layout.recordsOffset);
  std::optional<gfx::Rect> window = layout.bounds;
  std::int64_t width = 0, height = 0;
  if (window) {
    width =
        RoundedRatio(std::int64_t{window->Width()} * gfx::DeviceContext::kDotsPerInch, layout.unitsPerInch);
    height =
        RoundedRatio(std::int64_t{window->Height()} * gfx::DeviceContext::kDotsPerInch, layout.unitsPerInch);
  } else {
    window = FirstWindow(records);
    if (!window) return Decoded::Fail(DecodeError::kDamaged, "no window extent");
    width = std::abs(window->Width());
    height = std::abs(window->Height());
  }
  const std::int64_t longer = std::max(width, height);
  if (longer > kMaxWmfSide) {
    // A window of 4096 x 1024 becomes 2048 x 512. The floor of 1 keeps thin pictures from
    // vanishing: 10000 x 1 would otherwise round to a height of 0.
    width = std::max<std::int64_t>(1, RoundedRatio(width * kMaxWmfSide, longer));
    height = std::max<std::int64_t>(1, RoundedRatio(height * kMaxWmfSide, longer));
  }
  if (!Image::SizeIsSane(width, height)) return Decoded::Fail(DecodeError::kTooLarge);
  gfx::Bitmap bitmap(static_cast<int>(width), static_cast<int>(height), gfx::PixelFromColour(0xFFFFFF));
  gfx::DeviceContext dc(bitmap);
  WmfPlayer player(dc, *window);
  // If playing fails, the image is returned as it was constructed, without a picture.
  if (player.Play(records)) image.CreateFromBitmap(bitmap);
  return image;
}

}  // namespace imaging
