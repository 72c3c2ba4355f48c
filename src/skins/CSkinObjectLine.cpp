#include "skins/CSkinObjectLine.h"

#include "settings/Colour.h"
#include "skins/PenStyleName.h"

namespace tb {

CSkinObjectLine::CSkinObjectLine(gfx::Point from, gfx::Point to, const gfx::Pen& pen)
    : CSkinObjectBase(from.y, from.x, to.x - from.x, to.y - from.y, {}), pen_(pen), points_{from, to} {}

CSkinObjectLine::~CSkinObjectLine() = default;

std::shared_ptr<CSkinObjectLine> CSkinObjectLine::FromIni(const CIni& ini, const std::string& section,
                                                          const std::string&) {
  const gfx::Point from{ini.GetInt(section, "Left", 0), ini.GetInt(section, "Top", 0)};
  const gfx::Point to{ini.GetInt(section, "Right", 0), ini.GetInt(section, "Bottom", 0)};
  const gfx::Pen pen{PenStyleFromName(ini.GetString(section, "penStyle", "PS_SOLID")),
                     ini.GetInt(section, "penWidth", 1),
                     ParseColour(ini.GetString(section, "penColor", "COLOR_WINDOWTEXT"))};
  return std::make_shared<CSkinObjectLine>(from, to, pen);
}

void CSkinObjectLine::Draw(SkinDrawContext& context) {
  gfx::DeviceContext& dc = context.dc;
  const gfx::Brush oldBrush = dc.SelectBrush(gfx::Brush::Null());
  const gfx::Pen oldPen = dc.SelectPen(pen_);
  dc.Polyline(points_);
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

}  // namespace tb
