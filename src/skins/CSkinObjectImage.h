#pragma once

#include <memory>
#include <string>

#include "platform/imaging/Image.h"
#include "settings/CIni.h"
#include "skins/CSkinObjectBase.h"
#include "skins/SkinKeys.h"
#include "skins/PictureBlit.h"

namespace tb {

// A picture file drawn at its own size with its top-left corner at (left,
// top). The file is read once, at construction; one that cannot be read
// gives an object of size 0 x 0 that draws nothing and never catches the
// mouse.
class CSkinObjectImage : public CSkinObjectBase {
 public:
  CSkinObjectImage(std::string path, int top, int left, std::string tooltip);
  ~CSkinObjectImage() override;

  // The keys of a image section.
  static SkinKeyTable KeyTable();
  // No object when "Image" is missing or empty.
  static std::shared_ptr<CSkinObjectImage> FromIni(const CIni& ini, const std::string& section,
                                                   const std::string& skinFolder);

  SkinObjectType GetType() const override { return SkinObjectType::kImage; }
  void FreeImages() override;
  // Reads the file (format by content); the size becomes the picture's.
  void LoadImages() override;
  void Draw(SkinDrawContext& context) override;
  // The size comes from the file, never from the popup.
  void ResolveSize(int popupWidth, int popupHeight) override;

  const std::string& Path() const { return path_; }
  bool IsLoaded() const { return picture_.IsValid(); }

 private:
  std::string path_;
  imaging::Image picture_;
  PictureBlit blit_;
};

}  // namespace tb
