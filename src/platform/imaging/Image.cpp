/*
 * Keeps a picture as up to three unpadded planes: RGB bytes, alpha and selection mask. The last
 * two are either empty, which means absent, or hold one byte per pixel, so code that changes the
 * size has to rebuild or drop them together with the pixels. Create starts from Destroy, and the
 * methods that build a new picture go through Create, so the size limits are enforced in one
 * place. Drawing converts the planes into a device bitmap first.
 */
#include "platform/imaging/Image.h"

#include <algorithm>

namespace imaging {

// The sides are checked before the product, which therefore stays at or below 2^30. The area limit
// is inclusive: 32768 x 1024 is exactly 2^25 pixels and passes, 32768 x 1025 does not.
bool Image::SizeIsSane(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
         width * height <= kMaxPixels;
}

bool Image::Create(int width, int height, int bpp) {
  // Runs before the checks, so a refused request also loses the old picture.
  Destroy();
  if ((bpp != 24 && bpp != 32) || !SizeIsSane(width, height)) return false;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
  return true;
}

void Image::Destroy() {
  width_ = 0;
  height_ = 0;
  pixels_.clear();
  // clear() alone would keep the capacity; this asks for the pixel memory, the largest plane, to
  // be given back. jpegQuality_ is deliberately not reset below, as Create relies on it surviving.
  pixels_.shrink_to_fit();
  alpha_.clear();
  selection_.clear();
  transIndex_ = -1;
  transColour_ = gfx::NoColour;
}

int Image::Bpp() const {
  if (!IsValid()) return 0;
  return AlphaIsValid() ? 32 : 24;
}

gfx::Colour Image::GetPixel(int x, int y) const {
  if (!Contains(x, y)) return 0;
  const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
  return gfx::MakeColour(p[0], p[1], p[2]);
}

void Image::SetPixel(int x, int y, gfx::Colour colour) {
  if (!Contains(x, y)) return;
  std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
  p[0] = gfx::ColourRed(colour);
  p[1] = gfx::ColourGreen(colour);
  p[2] = gfx::ColourBlue(colour);
}

void Image::AlphaCreate() {
  // An existing channel is left as it is, which lets SetAlpha call this before every write.
  if (IsValid() && alpha_.empty()) alpha_.assign(static_cast<std::size_t>(width_) * height_, 255);
}

std::uint8_t Image::GetAlpha(int x, int y) const {
  if (!Contains(x, y)) return 0;
  return alpha_.empty() ? 255 : alpha_[PlaneOffset(y) + static_cast<std::size_t>(x)];
}

void Image::SetAlpha(int x, int y, std::uint8_t alpha) {
  if (!Contains(x, y)) return;
  // Even writing 255 adds the channel, after which Bpp() reports 32.
  AlphaCreate();
  alpha_[PlaneOffset(y) + static_cast<std::size_t>(x)] = alpha;
}

Image Image::AlphaSplit() const {
  Image grey;
  if (!AlphaIsValid() || !grey.Create(width_, height_)) return grey;
  for (std::size_t i = 0; i < alpha_.size(); ++i) {
    std::fill_n(grey.pixels_.begin() + static_cast<std::ptrdiff_t>(i * 3), 3, alpha_[i]);
  }
  return grey;
}

bool Image::AlphaPaste(const Image& grey) {
  // Validity is tested first because two invalid images have equal sizes of 0 x 0.
  if (!IsValid() || grey.width_ != width_ || grey.height_ != height_) return false;
  alpha_.resize(static_cast<std::size_t>(width_) * height_);
  for (std::size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = grey.pixels_[i * 3];
  return true;
}

void Image::SetJpegQuality(int quality) { jpegQuality_ = std::clamp(quality, 1, 100); }

void Image::SelectionCreate() {
  if (IsValid()) selection_.assign(static_cast<std::size_t>(width_) * height_, 0);
}

void Image::SelectionAddColour(gfx::Colour colour) {
  if (!IsValid()) return;
  if (selection_.empty()) SelectionCreate();
  const std::uint8_t r = gfx::ColourRed(colour), g = gfx::ColourGreen(colour), b = gfx::ColourBlue(colour);
  // Mask byte i belongs to the pixel at bytes i * 3 to i * 3 + 2. Bytes are only ever set here,
  // never cleared, so calls with different colours add up.
  for (std::size_t i = 0; i < selection_.size(); ++i) {
    const std::uint8_t* p = pixels_.data() + i * 3;
    if (p[0] == r && p[1] == g && p[2] == b) selection_[i] = 255;
  }
}

void Image::SelectionInvert() {
  if (!IsValid()) return;
  if (selection_.empty()) SelectionCreate();
  // A mask just created is all 0, so it turns wholly to 255.
  for (std::uint8_t& s : selection_) s = s ? 0 : 255;
}

bool Image::IsSelected(int x, int y) const {
  return Contains(x, y) && !selection_.empty() &&
         selection_[PlaneOffset(y) + static_cast<std::size_t>(x)] != 0;
}

gfx::Region Image::SelectionToRegion() const {
  if (selection_.empty()) return {};
  return gfx::Region::FromMask(selection_, width_, height_, width_);
}

gfx::Bitmap Image::MakeBitmap() const {
  if (!IsValid()) return {};
  gfx::Bitmap bitmap(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* rgb = Row(y);
    // Null means there is no channel, and each pixel then gets alpha 255.
    const std::uint8_t* alpha = alpha_.empty() ? nullptr : AlphaRow(y);
    std::uint32_t* out = bitmap.Row(y);
    for (int x = 0; x < width_; ++x) {
      out[x] = gfx::MakePixel(alpha ? alpha[x] : 255, rgb[x * 3], rgb[x * 3 + 1], rgb[x * 3 + 2]);
    }
  }
  return bitmap;
}

void Image::Draw(gfx::DeviceContext& dc, const gfx::Rect& dest) const {
  if (!IsValid()) return;
  gfx::BlitOptions options;
  options.blendAlpha = AlphaIsValid();
  options.transparentColour = HasTransColour() ? transColour_ : gfx::NoColour;
  // Built anew on each call, so every draw costs a full conversion of the picture, whatever the
  // size of dest.
  const gfx::Bitmap bitmap = MakeBitmap();
  dc.StretchBlit(dest, bitmap, bitmap.Bounds(), options);
}

bool Image::CreateFromBitmap(const gfx::Bitmap& bitmap) {
  // Create also drops the old alpha and selection, which might not fit the new size.
  if (!Create(bitmap.Width(), bitmap.Height())) return false;
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* in = bitmap.Row(y);
    std::uint8_t* rgb = Row(y);
    for (int x = 0; x < width_; ++x) {
      rgb[x * 3] = static_cast<std::uint8_t>(gfx::PixelRed(in[x]));
      rgb[x * 3 + 1] = static_cast<std::uint8_t>(gfx::PixelGreen(in[x]));
      rgb[x * 3 + 2] = static_cast<std::uint8_t>(gfx::PixelBlue(in[x]));
    }
  }
  return true;
}

namespace {

// Reverses the order of the rows of a plane of height rows of stride bytes.
void FlipRows(std::vector<std::uint8_t>& plane, std::size_t stride, int height) {
  if (plane.empty()) return;
  // Swaps pairs from the outside in: with 5 rows, 0 with 4 and 1 with 3, while row 2 stays.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(plane.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(top)),
                     plane.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(top + 1)),
                     plane.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(bottom)));
  }
}

// Reverses each row of a plane of height rows of width pixels of size bytes.
void MirrorRows(std::vector<std::uint8_t>& plane, int width, int height, std::size_t size) {
  if (plane.empty()) return;
  const auto w = static_cast<std::size_t>(width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    std::uint8_t* row = plane.data() + y * w * size;
    // The early return for an empty plane matters here: an invalid image has width 0, and w - 1
    // would wrap round. Whole pixels of size bytes are swapped, so the red, green, blue order
    // inside each one survives.
    for (std::size_t left = 0, right = w - 1; left < right; ++left, --right) {
      std::swap_ranges(row + left * size, row + (left + 1) * size, row + right * size);
    }
  }
}

}  // namespace

void Image::Mirror() {
  MirrorRows(pixels_, width_, height_, 3);
  MirrorRows(alpha_, width_, height_, 1);
  MirrorRows(selection_, width_, height_, 1);
}

void Image::Flip() {
  FlipRows(pixels_, Stride(), height_);
  FlipRows(alpha_, static_cast<std::size_t>(width_), height_);
  FlipRows(selection_, static_cast<std::size_t>(width_), height_);
}

void Image::Light(int brightness) {
  // At either limit every value already ends up as 0 or 255, so clamping loses nothing and keeps i
  // + brightness from overflowing.
  brightness = std::clamp(brightness, -255, 255);
  std::uint8_t table[256];
  // With brightness 40, 200 becomes 240 but 230 becomes 255, so a later call with -40 does not
  // restore clipped values.
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(std::clamp(i + brightness, 0, 255));
  for (std::uint8_t& c : pixels_) c = table[c];
}

Image Image::Resample(int width, int height) const {
  Image out;
  if (!IsValid() || !out.Create(width, height)) return out;
  // Copied after Create, which has just reset the transparency settings.
  out.transIndex_ = transIndex_;
  out.transColour_ = transColour_;
  out.jpegQuality_ = jpegQuality_;
  if (AlphaIsValid()) out.alpha_.resize(static_cast<std::size_t>(width) * height);
  if (SelectionIsValid()) out.selection_.resize(static_cast<std::size_t>(width) * height);
  std::vector<std::size_t> sourceX(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    // The source column is the same for every row, so it is worked out once. Rounding down keeps
    // it below width_: going from 4 columns to 2 takes 0 and 2, from 2 to 4 takes 0, 0, 1, 1.
    sourceX[static_cast<std::size_t>(x)] =
        static_cast<std::size_t>(static_cast<std::int64_t>(x) * width_ / width);
  }
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>(static_cast<std::int64_t>(y) * height_ / height);
    const std::uint8_t* src = Row(sy);
    std::uint8_t* dst = out.Row(y);
    for (std::size_t x = 0; x < sourceX.size(); ++x) std::copy_n(src + sourceX[x] * 3, 3, dst + x * 3);
    const std::size_t srcPlane = PlaneOffset(sy), dstPlane = out.PlaneOffset(y);
    for (std::size_t x = 0; x < sourceX.size(); ++x) {
      // The output planes were sized above under the same conditions, so a plane is written only
      // where both images have it.
      if (!alpha_.empty()) out.alpha_[dstPlane + x] = alpha_[srcPlane + sourceX[x]];
      if (!selection_.empty()) out.selection_[dstPlane + x] = selection_[srcPlane + sourceX[x]];
    }
  }
  return out;
}

Image Image::Crop(int left, int top, int right, int bottom) const {
  Image out;
  // Clipping example: on an 8 x 8 image, (-5, 2) to (20, 6) becomes (0, 2) to (8, 6), giving 8 x
  // 4.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  // The empty tests come before the subtractions, so Create is given positive sides that are no
  // larger than the source's.
  if (!IsValid() || left >= right || top >= bottom || !out.Create(right - left, bottom - top)) return out;
  out.transIndex_ = transIndex_;
  out.transColour_ = transColour_;
  out.jpegQuality_ = jpegQuality_;
  const auto w = static_cast<std::size_t>(out.width_);
  if (AlphaIsValid()) out.alpha_.resize(w * static_cast<std::size_t>(out.height_));
  if (SelectionIsValid()) out.selection_.resize(w * static_cast<std::size_t>(out.height_));
  for (int y = 0; y < out.height_; ++y) {
    std::copy_n(Row(top + y) + static_cast<std::size_t>(left) * 3, w * 3, out.Row(y));
    // An index in pixels, right for the one-byte planes; the RGB copy above needs its column
    // offset times 3.
    const std::size_t src = PlaneOffset(top + y) + static_cast<std::size_t>(left);
    if (!alpha_.empty()) std::copy_n(alpha_.begin() + static_cast<std::ptrdiff_t>(src), w, out.AlphaRow(y));
    if (!selection_.empty()) {
      std::copy_n(selection_.begin() + static_cast<std::ptrdiff_t>(src), w,
                  out.selection_.begin() + static_cast<std::ptrdiff_t>(out.PlaneOffset(y)));
    }
  }
  return out;
}

}  // namespace imaging
