#include "skins/CSkinObjectIcon.h"

#include "platform/imaging/Codec.h"

namespace tb {
namespace {

constexpr int kDefaultIconSize = 16;

int OrDefault(int size) { return size == 0 ? kDefaultIconSize : size; }

}  // namespace

CSkinObjectIcon::CSkinObjectIcon(std::string path, int top, int left, int width, int height, std::string tooltip)
    : CSkinObjectBase(top, left, OrDefault(width), OrDefault(height), std::move(tooltip)), path_(std::move(path)) {
  LoadImages();
}

CSkinObjectIcon::~CSkinObjectIcon() { FreeImages(); }

std::shared_ptr<CSkinObjectIcon> CSkinObjectIcon::FromIni(const CIni& ini, const std::string& section,
                                                          const std::string& skinFolder) {
  std::string path = ini.GetPath(section, "Image", "", skinFolder);
  if (path.empty()) return nullptr;
  return std::make_shared<CSkinObjectIcon>(std::move(path), ini.GetInt(section, "Top", 0),
                                           ini.GetInt(section, "Left", 0), ini.GetInt(section, "Width", 0),
                                           ini.GetInt(section, "Height", 0), ini.GetString(section, "ToolTip", ""));
}

void CSkinObjectIcon::FreeImages() {
  icon_ = gfx::Icon{};
  picture_ = PictureBlit{};
}

void CSkinObjectIcon::LoadImages() {
  FreeImages();
  if (path_.empty()) return;
  const imaging::Image entry = imaging::LoadIcon(path_, width_, height_);
  if (entry.IsValid()) {
    icon_.colour = entry.MakeBitmap();
    icon_.hasAlpha = entry.AlphaIsValid();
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
