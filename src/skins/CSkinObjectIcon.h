#pragma once

#include <memory>
#include <string>

#include "platform/gfx/Icon.h"
#include "platform/imaging/Image.h"
#include "settings/CIni.h"
#include "skins/CSkinObjectBase.h"
#include "skins/SkinKeys.h"
#include "skins/PictureBlit.h"

namespace tb {

// An icon file, or any picture file, drawn stretched to the section's width
// and height (16 for a 0). An icon file gives the entry closest to that size,
// drawn with its mask; any other file is drawn as a picture. A file that
// cannot be read draws nothing but keeps its box.
class CSkinObjectIcon : public CSkinObjectBase {
 public:
  CSkinObjectIcon(std::string path, int top, int left, int width, int height, std::string tooltip);
  ~CSkinObjectIcon() override;

  // The keys of a icon section.
  static SkinKeyTable KeyTable();
  // No object when "Image" is missing or empty.
  static std::shared_ptr<CSkinObjectIcon> FromIni(const CIni& ini, const std::string& section,
                                                  const std::string& skinFolder);

  SkinObjectType GetType() const override { return SkinObjectType::kIcon; }
  void FreeImages() override;
  void LoadImages() override;
  void Draw(SkinDrawContext& context) override;
  // The size comes from the section, never from the popup.
  void ResolveSize(int popupWidth, int popupHeight) override;

  bool HasIcon() const { return !icon_.IsEmpty(); }
  bool HasPicture() const { return !picture_.IsEmpty(); }

 private:
  std::string path_;
  gfx::Icon icon_;
  PictureBlit picture_;
};

}  // namespace tb
