/*
 * Shows one icon or picture file at the size its skin section gives. FromIni reads the section
 * through the key table and builds the object, whose constructor loads the file at once. Loading
 * fills one of two holders: the icon with its alpha flag, or the picture when the file yields no
 * icon entry. Draw takes the picture only while the icon is empty.
 */
#include "skins/CSkinObjectIcon.h"

#include "platform/imaging/Codec.h"
#include "skins/SkinSectionReader.h"

namespace tb {
namespace {

constexpr int kDefaultIconSize = 16;

// Only 0 is replaced: 0 becomes 16, while 24 stays 24.
int OrDefault(int size) { return size == 0 ? kDefaultIconSize : size; }

}  // namespace

CSkinObjectIcon::CSkinObjectIcon(std::string path, int top, int left, int width, int height, std::string tooltip)
    : CSkinObjectBase(top, left, OrDefault(width), OrDefault(height), std::move(tooltip)), path_(std::move(path)) {
  // Runs after the base has the final size, because LoadImages asks for an icon entry of width_ by
  // height_.
  LoadImages();
}

CSkinObjectIcon::~CSkinObjectIcon() { FreeImages(); }

constexpr SkinKey kIconKeys[] = {
    {"Image", SkinKeyType::kPicture, "", true},
    {"Top", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Left", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Width", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Height", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"ToolTip", SkinKeyType::kTemplate, ""},
};

SkinKeyTable CSkinObjectIcon::KeyTable() { return kIconKeys; }

std::shared_ptr<CSkinObjectIcon> CSkinObjectIcon::FromIni(const CIni& ini, const std::string& section,
                                                          const std::string& skinFolder) {
  const SkinSectionReader read(ini, section, kIconKeys, skinFolder);
  std::string path = read.Path("Image");
  if (path.empty()) return nullptr;
  return std::make_shared<CSkinObjectIcon>(std::move(path), read.Integer("Top"), read.Integer("Left"),
                                           read.Integer("Width"), read.Integer("Height"),
                                           read.Text("ToolTip"));
}

void CSkinObjectIcon::FreeImages() {
  icon_ = gfx::Icon{};
  picture_ = PictureBlit{};
}

void CSkinObjectIcon::LoadImages() {
  // A reload must not leave an old icon behind, since Draw would prefer it to a newly loaded
  // picture.
  FreeImages();
  if (path_.empty()) return;
  const imaging::Image entry = imaging::LoadIcon(path_, width_, height_);
  if (entry.IsValid()) {
    icon_.colour = entry.MakeBitmap();
    icon_.hasAlpha = entry.AlphaIsValid();
    // Leaving here keeps picture_ empty, so the two holders are not filled together.
    return;
  }
  picture_ = PictureBlit(imaging::Load(path_));
}

void CSkinObjectIcon::Draw(SkinDrawContext& context) {
  const gfx::Rect dest{left_, top_, left_ + width_, top_ + height_};
  if (!icon_.IsEmpty()) {
    context.dc.DrawIcon(dest, icon_);
  } else {
    picture_.Draw(context.dc, dest);
  }
}

void CSkinObjectIcon::ResolveSize(int, int) {}

}  // namespace tb
