#pragma once

#include <memory>
#include <string>

#include "platform/gfx/Pen.h"
#include "settings/CIni.h"
#include "skins/CSkinObjectBase.h"
#include "skins/SkinKeys.h"

namespace tb {

// The outline of the box, with corners rounded by an ellipse unless both
// ellipse sizes are 0. The inside is never filled.
class CSkinObjectRectangle : public CSkinObjectBase {
 public:
  CSkinObjectRectangle(int top, int left, int width, int height, const gfx::Pen& pen, int ellipseWidth,
                       int ellipseHeight);
  ~CSkinObjectRectangle() override;

  // The keys of a rectangle section.
  static SkinKeyTable KeyTable();
  // Always an object: every key has a default.
  static std::shared_ptr<CSkinObjectRectangle> FromIni(const CIni& ini, const std::string& section,
                                                       const std::string& skinFolder);

  SkinObjectType GetType() const override { return SkinObjectType::kRectangle; }
  void Draw(SkinDrawContext& context) override;

  const gfx::Pen& GetPen() const { return pen_; }

 private:
  gfx::Pen pen_;
  int ellipseWidth_ = 0;
  int ellipseHeight_ = 0;
};

}  // namespace tb
