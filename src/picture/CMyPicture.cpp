#include "picture/CMyPicture.h"

#include <utility>

#include "platform/imaging/Codec.h"
#include "platform/text/Utf.h"
#include "report/Report.h"
#include "settings/Settings.h"

namespace tb {

CMyPicture::~CMyPicture() = default;

CMyPicture::CMyPicture(const CMyPicture& other)
    : image_(other.image_), width_(other.width_), height_(other.height_) {}

CMyPicture& CMyPicture::operator=(const CMyPicture& other) {
  if (this != &other) {
    image_ = other.image_;
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

bool CMyPicture::Clear() {
  image_.Destroy();
  width_ = 0;
  height_ = 0;
  fallbackUsed_ = false;
  loadFailure_.clear();
  return true;
}

bool CMyPicture::Refresh() {
  if (!image_.IsValid()) return false;
  width_ = image_.Width();
  height_ = image_.Height();
  image_.SetJpegQuality(TheSettings().JpegQualityOnSave);
  return true;
}

bool CMyPicture::Load(const std::string& path, const std::string& fallback) {
  Clear();
  if (!path.empty()) {
    imaging::Decoded loaded = imaging::LoadPictureWithReason(path);
    loadFailure_ = loaded.Reason();
    image_ = std::move(loaded.image);
  }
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

bool CMyPicture::CreateFromBitmap(const gfx::Bitmap& bitmap) {
  Clear();
  if (!image_.CreateFromBitmap(bitmap)) FatalError("Could not create the internal image from a HBITMAP!");
  return Refresh();
}

bool CMyPicture::CopyFrom(const imaging::Image& image) {
  imaging::Image copy = image;  // image may be our own
  Clear();
  image_ = std::move(copy);
  return Refresh();
}

bool CMyPicture::Save(const std::string& path, int format) const {
  if (!image_.IsValid()) return false;
  return imaging::Save(image_, path, static_cast<imaging::ImageFormat>(format));
}

gfx::Rect CMyPicture::AspectFit(const gfx::Rect& box) const {
  if (!image_.IsValid() || width_ <= 0 || height_ <= 0) return {};
  const int boxWidth = box.Width();
  const int boxHeight = box.Height();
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
