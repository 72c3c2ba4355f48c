#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/gfx/Pen.h"
#include "settings/CIni.h"
#include "skins/CSkinObjectBase.h"
#include "skins/SkinKeys.h"

namespace tb {

// A straight line between two points ("Left", "Top") and ("Right",
// "Bottom"), drawn with a pen of the section's colour, width and style. Its
// box spans the two points but plays no part in the drawing.
class CSkinObjectLine : public CSkinObjectBase {
 public:
  CSkinObjectLine(gfx::Point from, gfx::Point to, const gfx::Pen& pen);
  ~CSkinObjectLine() override;

  // The keys of a line section.
  static SkinKeyTable KeyTable();
  // Always an object: every key has a default.
  static std::shared_ptr<CSkinObjectLine> FromIni(const CIni& ini, const std::string& section,
                                                  const std::string& skinFolder);

  SkinObjectType GetType() const override { return SkinObjectType::kLine; }
  void Draw(SkinDrawContext& context) override;

  const gfx::Pen& GetPen() const { return pen_; }
  gfx::Point From() const { return points_[0]; }
  gfx::Point To() const { return points_[1]; }

 private:
  gfx::Pen pen_;
  std::array<gfx::Point, 2> points_;
};

}  // namespace tb
