#pragma once

#include <memory>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Rect.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageFormat.h"

namespace tb {

// The program's picture: one image of the picture kit with its width, height
// and landscape flag. Whenever the content changes through Load, CreateBlank,
// CreateFromBitmap or CopyFrom and the image is valid, the size fields are
// refreshed and the JPEG quality becomes the JpegQualityOnSave setting.
// An empty picture has the size 0 x 0. Copying a picture copies the image
// (with its JPEG quality) and the size; the fallback flag and the load
// failure start fresh.
// Pictures are held by value.
//
// A picture has two forms: the kit's 24-bit image with its separate alpha,
// and the 32-bit device bitmap it draws as (each pixel carrying the
// picture's alpha, or opaque). A rendering arrives as a bitmap and is kept
// as one, so showing it converts nothing; the 24-bit image is made from it
// only when someone asks for Image() (saving, the clipboard). Either form is
// made from the other once and kept until the content changes; the bitmap
// is shared between copies, which never change it. Not thread-safe, even
// for const use: the forms are filled in on demand.
class CMyPicture {
 public:
  // Picture kit format numbers.
  static constexpr int kFormatAny = 0;
  static constexpr int kFormatJpeg = 3;
  static constexpr int kFormatPng = 4;

  CMyPicture() = default;
  virtual ~CMyPicture();
  CMyPicture(const CMyPicture& other);
  CMyPicture& operator=(const CMyPicture& other);

  // Empties the picture; fallback used becomes false. Returns true.
  bool Clear();

  // Loads path (as PNG when it ends in ".png" in any case, else by content);
  // when that gives nothing and fallback is not empty, loads fallback by
  // content and sets FallbackUsed. Returns whether the picture is valid.
  bool Load(const std::string& path, const std::string& fallback = "");

  // The same for a path that arrives as UTF-16 (from the host).
  bool Load(const std::u16string& path, const std::string& fallback = "");

  // A black picture of the size. False for a size the kit refuses.
  bool CreateBlank(int width, int height);

  // The picture of a device bitmap, kept as it is: its colours, with the
  // alpha channel taken from the red channel of alpha when that is a valid
  // image of the same size, else opaque (the bitmap's own alpha is not
  // taken). An empty or oversized bitmap is a fatal error: the message box,
  // then FatalAbort.
  bool CreateFromBitmap(gfx::Bitmap bitmap, const imaging::Image& alpha = {});

  // A copy of a kit image with its pixels, selection and alpha.
  bool CopyFrom(const imaging::Image& image);

  // Saves in a picture kit format number (kFormatJpeg, kFormatPng), a PNG
  // compressed as asked; false when the picture is empty or the kit cannot
  // write that format or file.
  bool Save(const std::string& path, int format,
            imaging::PngCompression compression = imaging::PngCompression::kSmall) const;

  // Where the picture goes when fitted into the square box, keeping its
  // proportions: full width and centred vertically for a landscape picture,
  // full height and centred horizontally otherwise. Empty for an empty picture.
  gfx::Rect AspectFit(const gfx::Rect& box) const;

  bool IsValid() const { return bitmap_ != nullptr || image_.IsValid(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Landscape() const { return width_ >= height_; }
  bool FallbackUsed() const { return fallbackUsed_; }
  // Why the last Load could not read its path ("PNG truncated", "unknown
  // format", ...; see imaging::Decoded); empty when it could, or when the
  // path was empty. A fallback that loads leaves the path's reason.
  const std::string& LoadFailure() const { return loadFailure_; }

  // The 24-bit form. The non-const one is for changing the picture: the
  // bitmap made before is dropped.
  imaging::Image& Image();
  const imaging::Image& Image() const;

  // The 32-bit form: what MakeBitmap of the image gives. Empty for an empty
  // picture.
  const gfx::Bitmap& Bitmap() const;

 private:
  // Refreshes the size fields and the JPEG quality after a content change.
  bool Refresh();

  // The 24-bit image is valid, or there is no picture; the bitmap is kept
  // only while it shows what the image holds.
  mutable imaging::Image image_;
  mutable std::shared_ptr<const gfx::Bitmap> bitmap_;
  // Whether the bitmap's alpha bytes are the picture's alpha channel.
  mutable bool bitmapHasAlpha_ = false;
  // The JPEG quality the image gets when it is made from the bitmap.
  int jpegQuality_ = imaging::Image::kDefaultJpegQuality;
  int width_ = 0;
  int height_ = 0;
  bool fallbackUsed_ = false;
  std::string loadFailure_;
};

}  // namespace tb
