#include "skins/CSkinObjectRectangle.h"

#include "settings/Colour.h"
#include "skins/PenStyleName.h"

namespace tb {

CSkinObjectRectangle::CSkinObjectRectangle(int top, int left, int width, int height, const gfx::Pen& pen,
                                           int ellipseWidth, int ellipseHeight)
    : CSkinObjectBase(top, left, width, height, {}),
      pen_(pen),
      ellipseWidth_(ellipseWidth),
      ellipseHeight_(ellipseHeight) {}

CSkinObjectRectangle::~CSkinObjectRectangle() = default;

std::shared_ptr<CSkinObjectRectangle> CSkinObjectRectangle::FromIni(const CIni& ini, const std::string& section,
                                                                    const std::string&) {
  const gfx::Pen pen{PenStyleFromName(ini.GetString(section, "penStyle", "PS_SOLID")),
                     ini.GetInt(section, "penWidth", 1),
                     ParseColour(ini.GetString(section, "penColor", "COLOR_ACTIVECAPTION"))};
  return std::make_shared<CSkinObjectRectangle>(ini.GetInt(section, "Top", 0), ini.GetInt(section, "Left", 0),
                                                ini.GetInt(section, "Width", 0), ini.GetInt(section, "Height", 0),
                                                pen, ini.GetInt(section, "EllipseWidth", 0),
                                                ini.GetInt(section, "EllipseHeight", 0));
}

void CSkinObjectRectangle::Draw(SkinDrawContext& context) {
  gfx::DeviceContext& dc = context.dc;
  const gfx::Brush oldBrush = dc.SelectBrush(gfx::Brush::Null());
  const gfx::Pen oldPen = dc.SelectPen(pen_);
  if (ellipseWidth_ == 0 && ellipseHeight_ == 0) {
    dc.Rectangle(box_);
  } else {
    dc.RoundRect(box_, ellipseWidth_, ellipseHeight_);
  }
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

}  // namespace tb
