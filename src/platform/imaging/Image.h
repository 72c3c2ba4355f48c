#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Colour.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Region.h"

// The picture kit's image: a grid of 24-bit pixels with an optional separate
// 8-bit alpha channel and an optional selection mask, plus the settings that
// travel with a picture (its transparent colour and palette index, the JPEG
// quality it is saved with).
//
// Rows are stored top row first, pixels left to right as red, green, blue
// bytes with no row padding; every coordinate of this class has y = 0 at the
// top (files and device-independent bitmaps that store rows bottom-up are
// turned round when read or written), so the selection's region needs no
// flipping either. An image is a value: copying it copies pixels, alpha,
// selection and settings. A default-constructed image is invalid.
namespace imaging {

class Image {
 public:
  // Limits that every decoder and Create enforce, so that a hostile header
  // can never make us allocate more than 100 MB of pixels (and as much again
  // for alpha, selection and a decoder's row buffer) for one picture.
  static constexpr int kMaxDimension = 32768;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;
  static constexpr int kDefaultJpegQuality = 90;

  Image() = default;

  // True for sizes that Create accepts: both sides 1..kMaxDimension and at
  // most kMaxPixels pixels.
  static bool SizeIsSane(std::int64_t width, std::int64_t height);

  // Makes a black image of the size, dropping alpha, selection and the
  // transparency settings (the JPEG quality stays). The pixels are always 24
  // bits: a request for 32 is rounded to 24, as pictures carry their alpha
  // separately. Returns false, leaving the image invalid, for a size that
  // SizeIsSane refuses or a bit depth other than 24 or 32.
  bool Create(int width, int height, int bpp = 24);
  void Destroy();

  bool IsValid() const { return width_ > 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // 32 while the image carries an alpha channel, else 24; 0 when invalid.
  int Bpp() const;

  // Raw rows: Width() * 3 bytes each, red first.
  std::uint8_t* Row(int y) { return pixels_.data() + RowOffset(y); }
  const std::uint8_t* Row(int y) const { return pixels_.data() + RowOffset(y); }
  std::size_t Stride() const { return static_cast<std::size_t>(width_) * 3; }

  // Pixel access; out-of-range coordinates read as black and are not written.
  gfx::Colour GetPixel(int x, int y) const;
  void SetPixel(int x, int y, gfx::Colour colour);

  // Alpha channel: 0 is fully transparent, 255 opaque.
  bool AlphaIsValid() const { return !alpha_.empty(); }
  // Adds an opaque alpha channel if there is none.
  void AlphaCreate();
  void AlphaDelete() { alpha_.clear(); }
  std::uint8_t GetAlpha(int x, int y) const;
  void SetAlpha(int x, int y, std::uint8_t alpha);
  std::uint8_t* AlphaRow(int y) { return alpha_.data() + PlaneOffset(y); }
  const std::uint8_t* AlphaRow(int y) const { return alpha_.data() + PlaneOffset(y); }
  // The alpha channel as a separate grey image of the same size (each pixel's
  // three channels equal its alpha); the image keeps its own channel. Invalid
  // when there is no alpha channel.
  Image AlphaSplit() const;
  // Puts back an alpha channel taken from a grey image of the same size (its
  // red channel is used). Returns false, changing nothing, on a size mismatch.
  bool AlphaPaste(const Image& grey);

  // Transparency settings. The transparent colour takes effect while the
  // transparent palette index is 0 or more: drawing leaves such pixels out
  // and the PNG encoder marks the colour transparent.
  int GetTransIndex() const { return transIndex_; }
  void SetTransIndex(int index) { transIndex_ = index < 0 ? -1 : index; }
  gfx::Colour GetTransColour() const { return transColour_; }
  void SetTransColour(gfx::Colour colour) { transColour_ = colour; }
  bool HasTransColour() const { return transIndex_ >= 0 && transColour_ != gfx::NoColour; }

  // JPEG quality 1..100 used when the image is saved as JPEG; values out of
  // range are clamped.
  int GetJpegQuality() const { return jpegQuality_; }
  void SetJpegQuality(int quality);

  // Selection mask: a pixel is selected when its mask byte is non-zero.
  bool SelectionIsValid() const { return !selection_.empty(); }
  // Starts an empty selection (replacing any previous one).
  void SelectionCreate();
  // Drops the selection mask.
  void SelectionDelete() { selection_.clear(); }
  // Adds every pixel of exactly this colour to the selection, creating an
  // empty selection first when there is none.
  void SelectionAddColour(gfx::Colour colour);
  // Selected pixels become unselected and the other way round; without a
  // selection, everything becomes selected.
  void SelectionInvert();
  bool IsSelected(int x, int y) const;
  // The selected pixels as a region in picture coordinates (y = 0 the top
  // row); empty without a selection.
  gfx::Region SelectionToRegion() const;
  const std::uint8_t* SelectionRow(int y) const { return selection_.data() + PlaneOffset(y); }

  // Turns the picture upside down (pixels, alpha and selection).
  void Flip();
  // Turns the picture left to right (pixels, alpha and selection).
  void Mirror();

  // Adds brightness (-255..255, clamped) to each colour channel and clamps
  // the result to 0..255; contrast stays unchanged. Alpha is kept.
  void Light(int brightness);

  // A copy scaled to the size by nearest neighbour (no smoothing): the source
  // pixel of destination x is x * Width() / width. Alpha, the selection and
  // the settings follow. Invalid for a size SizeIsSane refuses.
  Image Resample(int width, int height) const;

  // A copy of the part of the image that lies inside the rectangle from
  // (left, top) to (right, bottom), right and bottom excluded, clipped to the
  // image. Invalid when nothing is left.
  Image Crop(int left, int top, int right, int bottom) const;

  // A device bitmap of the picture: each pixel opaque, or carrying its alpha
  // when the image has an alpha channel. Empty for an invalid image.
  gfx::Bitmap MakeBitmap() const;
  // Replaces the image by the bitmap's colours at 24 bits per pixel; the
  // bitmap's alpha is not taken (an alpha channel split off before drawing is
  // put back with AlphaPaste). The JPEG quality stays. False, leaving the
  // image invalid, for an empty or oversized bitmap.
  bool CreateFromBitmap(const gfx::Bitmap& bitmap);

  // Draws the picture scaled to dest (logical coordinates of dc) by nearest
  // neighbour: with an alpha channel each pixel is blended over what is
  // there; with a transparent colour (HasTransColour) those pixels are left
  // out; otherwise the pixels are copied.
  void Draw(gfx::DeviceContext& dc, const gfx::Rect& dest) const;

  friend bool operator==(const Image&, const Image&) = default;

 private:
  std::size_t RowOffset(int y) const { return static_cast<std::size_t>(y) * Stride(); }
  std::size_t PlaneOffset(int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> alpha_;
  std::vector<std::uint8_t> selection_;
  int transIndex_ = -1;
  gfx::Colour transColour_ = gfx::NoColour;
  int jpegQuality_ = kDefaultJpegQuality;
};

}  // namespace imaging
