/*
 * Keeps one picture in up to two forms, a 24-bit image and a 32-bit bitmap, and converts between
 * them only on demand. Loading, creating and copying from an image clear the old state, fill one
 * form and end in Refresh, which takes the size from whichever form is there. The const accessors
 * fill in a missing form through mutable members, while the non-const Image drops the bitmap
 * because the caller may change the pixels. Saving goes through the 24-bit form.
 */
#include "picture/CMyPicture.h"

#include <utility>

#include "platform/imaging/Codec.h"
#include "platform/text/Utf.h"
#include "report/Report.h"
#include "settings/Settings.h"

namespace tb {

CMyPicture::~CMyPicture() = default;

CMyPicture::CMyPicture(const CMyPicture& other)
    : image_(other.image_),
      bitmap_(other.bitmap_),
      bitmapHasAlpha_(other.bitmapHasAlpha_),
      jpegQuality_(other.jpegQuality_),
      width_(other.width_),
      height_(other.height_) {}

CMyPicture& CMyPicture::operator=(const CMyPicture& other) {
  if (this != &other) {
    image_ = other.image_;
    bitmap_ = other.bitmap_;
    bitmapHasAlpha_ = other.bitmapHasAlpha_;
    jpegQuality_ = other.jpegQuality_;
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

bool CMyPicture::Clear() {
  image_.Destroy();
  bitmap_.reset();
  bitmapHasAlpha_ = false;
  width_ = 0;
  height_ = 0;
  fallbackUsed_ = false;
  loadFailure_.clear();
  return true;
}

bool CMyPicture::Refresh() {
  jpegQuality_ = TheSettings().JpegQualityOnSave;
  // A picture just made from a bitmap has no image yet, so the size comes from the bitmap; the
  // stored quality reaches the image later, when Image() builds it.
  if (bitmap_) {
    width_ = bitmap_->Width();
    height_ = bitmap_->Height();
    return true;
  }
  // The size fields stay at the zeros that Clear left.
  if (!image_.IsValid()) return false;
  width_ = image_.Width();
  height_ = image_.Height();
  image_.SetJpegQuality(jpegQuality_);
  return true;
}

bool CMyPicture::Load(const std::string& path, const std::string& fallback) {
  Clear();
  if (!path.empty()) {
    imaging::Decoded loaded = imaging::LoadPictureWithReason(path);
    loadFailure_ = loaded.Reason();
    image_ = std::move(loaded.image);
  }
  // An empty path comes straight here, since Clear left no valid image. Loading the fallback does
  // not touch loadFailure_, which keeps the reason for path.
  if (!image_.IsValid() && !fallback.empty()) {
    image_ = imaging::Load(fallback);
    fallbackUsed_ = image_.IsValid();
  }
  return Refresh();
}

bool CMyPicture::Load(const std::u16string& path, const std::string& fallback) {
  return Load(text::Utf16ToUtf8(path), fallback);
}

bool CMyPicture::CreateBlank(int width, int height) {
  Clear();
  image_.Create(width, height, 32);
  return Refresh();
}

bool CMyPicture::CreateFromBitmap(gfx::Bitmap bitmap, const imaging::Image& alpha) {
  Clear();
  if (!imaging::Image::SizeIsSane(bitmap.Width(), bitmap.Height())) {
    FatalError("Could not create the internal image from a HBITMAP!");
  }
  // An alpha image of another size is ignored and the picture becomes opaque.
  bitmapHasAlpha_ = alpha.IsValid() && alpha.Width() == bitmap.Width() && alpha.Height() == bitmap.Height();
  // The size in locals: the pixel stores could otherwise change it, as far
  // as the compiler knows, and the loops would not vectorise.
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = bitmap.Row(y);
    if (bitmapHasAlpha_) {
      const std::uint8_t* grey = alpha.Row(y);
      // The grey row has three bytes per pixel, hence x * 3. A pixel 0x11223344 with grey 0x80
      // becomes 0x80223344.
      for (int x = 0; x < width; ++x) row[x] = (row[x] & 0x00FFFFFFu) | (std::uint32_t{grey[x * 3]} << 24);
    } else {
      for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
    }
  }
  bitmap_ = std::make_shared<const gfx::Bitmap>(std::move(bitmap));
  return Refresh();
}

imaging::Image& CMyPicture::Image() {
  // Builds the image through the const overload first; dropping the bitmap before that would lose
  // a picture that exists only as a bitmap.
  std::as_const(*this).Image();
  bitmap_.reset();
  bitmapHasAlpha_ = false;
  return image_;
}

const imaging::Image& CMyPicture::Image() const {
  if (!image_.IsValid() && bitmap_) {
    image_.CreateFromBitmap(*bitmap_);
    image_.SetJpegQuality(jpegQuality_);
    // The 0xFF bytes of an opaque bitmap do not become an alpha channel.
    if (bitmapHasAlpha_) {
      image_.AlphaCreate();
      for (int y = 0; y < image_.Height(); ++y) {
        const std::uint32_t* row = bitmap_->Row(y);
        std::uint8_t* alpha = image_.AlphaRow(y);
        for (int x = 0; x < image_.Width(); ++x) alpha[x] = static_cast<std::uint8_t>(row[x] >> 24);
      }
    }
  }
  return image_;
}

const gfx::Bitmap& CMyPicture::Bitmap() const {
  // Static, so the returned reference outlives the call.
  static const gfx::Bitmap kEmpty;
  if (!IsValid()) return kEmpty;
  if (!bitmap_) {
    bitmap_ = std::make_shared<const gfx::Bitmap>(image_.MakeBitmap());
    bitmapHasAlpha_ = image_.AlphaIsValid();
  }
  return *bitmap_;
}

bool CMyPicture::CopyFrom(const imaging::Image& image) {
  imaging::Image copy = image;  // image may be our own
  Clear();
  image_ = std::move(copy);
  return Refresh();
}

bool CMyPicture::Save(const std::string& path, int format, imaging::PngCompression compression) const {
  if (!IsValid()) return false;
  return imaging::Save(Image(), path, static_cast<imaging::ImageFormat>(format), compression);
}

gfx::Rect CMyPicture::AspectFit(const gfx::Rect& box) const {
  if (!IsValid() || width_ <= 0 || height_ <= 0) return {};
  const int boxWidth = box.Width();
  const int boxHeight = box.Height();
  // A 200 x 100 picture in a 100 x 100 box at the origin is drawn 50 high with top 25, giving {0,
  // 25, 100, 75}.
  if (Landscape()) {
    const int drawn = static_cast<int>(static_cast<double>(boxWidth) / width_ * height_);
    const int top = box.top + ((boxHeight - drawn) >> 1);
    return {box.left, top, box.right, top + drawn};
  }
  const int drawn = static_cast<int>(static_cast<double>(boxHeight) / height_ * width_);
  const int left = box.left + ((boxWidth - drawn) >> 1);
  return {left, box.top, left + drawn, box.bottom};
}

}  // namespace tb
