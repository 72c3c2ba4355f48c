/*
 * Shows a picture file unscaled at a fixed corner. FromIni takes the path and position from the
 * section, and the constructor loads the file, which is the source of the object's width and
 * height. Draw then works from the loaded picture and those sizes.
 */
#include "skins/CSkinObjectImage.h"

#include "platform/imaging/Codec.h"
#include "skins/SkinSectionReader.h"

namespace tb {

CSkinObjectImage::CSkinObjectImage(std::string path, int top, int left, std::string tooltip)
    : CSkinObjectBase(top, left, 0, 0, std::move(tooltip)), path_(std::move(path)) {
  LoadImages();
  // The base was built with a size of 0 x 0, so the box is set again once LoadImages knows the
  // size. A 32 x 20 picture at left 5, top 10 gives {5, 10, 37, 30}.
  box_ = {left_, top_, left_ + width_, top_ + height_};
}

CSkinObjectImage::~CSkinObjectImage() { FreeImages(); }

constexpr SkinKey kImageKeys[] = {
    {"Image", SkinKeyType::kPicture, "", true},
    {"Top", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Left", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"ToolTip", SkinKeyType::kTemplate, ""},
};

SkinKeyTable CSkinObjectImage::KeyTable() { return kImageKeys; }

std::shared_ptr<CSkinObjectImage> CSkinObjectImage::FromIni(const CIni& ini, const std::string& section,
                                                            const std::string& skinFolder) {
  const SkinSectionReader read(ini, section, kImageKeys, skinFolder);
  std::string path = read.Path("Image");
  if (path.empty()) return nullptr;
  return std::make_shared<CSkinObjectImage>(std::move(path), read.Integer("Top"), read.Integer("Left"),
                                            read.Text("ToolTip"));
}

void CSkinObjectImage::FreeImages() {
  picture_.Destroy();
  blit_ = PictureBlit{};
}

void CSkinObjectImage::LoadImages() {
  FreeImages();
  picture_ = imaging::Load(path_);
  // Built from picture_, so it has to follow the load.
  blit_ = PictureBlit(picture_);
  width_ = picture_.Width();
  height_ = picture_.Height();
}

void CSkinObjectImage::Draw(SkinDrawContext& context) {
  if (!picture_.IsValid() || width_ == 0 || height_ == 0) return;
  blit_.Draw(context.dc, {left_, top_, left_ + width_, top_ + height_});
}

void CSkinObjectImage::ResolveSize(int, int) {}

}  // namespace tb
