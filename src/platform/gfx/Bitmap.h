#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/Rect.h"

// A picture in memory: width x height pixels of 32 bits each, in the layout
// of Colour.h (0xAARRGGBB, straight alpha), stored row after row from the top
// with no padding, so Stride() == Width() and pixel (x, y) is at
// Pixels()[y * Stride() + x]. A Bitmap is a value: copies are deep.
namespace gfx {

class Bitmap {
 public:
  // The largest pixel count a Bitmap accepts (256 megapixels, 1 GiB).
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

  Bitmap() = default;
  // A width x height picture with every pixel set to fill. Throws
  // std::invalid_argument for a negative size and std::length_error past
  // kMaxPixels; a zero width or height gives an empty picture.
  Bitmap(int width, int height, std::uint32_t fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Pixels from one row to the next.
  int Stride() const { return width_; }
  Size GetSize() const { return {width_, height_}; }
  Rect Bounds() const { return {0, 0, width_, height_}; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }

  // Unchecked access; (x, y) must lie inside Bounds().
  std::uint32_t& Pixel(int x, int y) { return pixels_[Index(x, y)]; }
  std::uint32_t Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
  std::uint32_t* Row(int y) { return pixels_.data() + Index(0, y); }
  const std::uint32_t* Row(int y) const { return pixels_.data() + Index(0, y); }

  std::span<std::uint32_t> Pixels() { return pixels_; }
  std::span<const std::uint32_t> Pixels() const { return pixels_; }

  void Fill(std::uint32_t value);
  // A new picture holding the pixels of rect that lie inside this one; its
  // size is that of rect cut to Bounds().
  Bitmap Crop(const Rect& rect) const;

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace gfx
