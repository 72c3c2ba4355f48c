/*
 * Draws the outline of a box with a pen from the skin section, square or with rounded corners.
 * FromIni reads the position, size, ellipse and pen, and the constructor passes the box to the
 * base and keeps the rest. Draw picks the shape by the ellipse sizes alone. There are no pictures
 * to load, so the skin folder goes unused.
 */
#include "skins/CSkinObjectRectangle.h"

#include "skins/PenStyleName.h"
#include "skins/SkinSectionReader.h"

namespace tb {

CSkinObjectRectangle::CSkinObjectRectangle(int top, int left, int width, int height, const gfx::Pen& pen,
                                           int ellipseWidth, int ellipseHeight)
    : CSkinObjectBase(top, left, width, height, {}),
      pen_(pen),
      ellipseWidth_(ellipseWidth),
      ellipseHeight_(ellipseHeight) {}

CSkinObjectRectangle::~CSkinObjectRectangle() = default;

// With none of these set, the section gives a 0 x 0 box at the origin and a solid pen of width 1.
constexpr SkinKey kRectangleKeys[] = {
    {"Top", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Left", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Width", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Height", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"EllipseWidth", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"EllipseHeight", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"penColor", SkinKeyType::kColour, "COLOR_ACTIVECAPTION"},
    {"penWidth", SkinKeyType::kInteger, "1", false, kCoordinateRange},
    {"penStyle", SkinKeyType::kText, "PS_SOLID"},
};

SkinKeyTable CSkinObjectRectangle::KeyTable() { return kRectangleKeys; }

std::shared_ptr<CSkinObjectRectangle> CSkinObjectRectangle::FromIni(const CIni& ini,
                                                                    const std::string& section,
                                                                    const std::string&) {
  const SkinSectionReader read(ini, section, kRectangleKeys);
  const gfx::Pen pen{PenStyleFromName(read.Text("penStyle")), read.Integer("penWidth"),
                     read.Colour("penColor")};
  return std::make_shared<CSkinObjectRectangle>(read.Integer("Top"), read.Integer("Left"),
                                                read.Integer("Width"), read.Integer("Height"), pen,
                                                read.Integer("EllipseWidth"), read.Integer("EllipseHeight"));
}

void CSkinObjectRectangle::Draw(SkinDrawContext& context) {
  gfx::DeviceContext& dc = context.dc;
  // Rectangle and RoundRect fill with the selected brush, so the null brush is what leaves the
  // inside untouched.
  const gfx::Brush oldBrush = dc.SelectBrush(gfx::Brush::Null());
  const gfx::Pen oldPen = dc.SelectPen(pen_);
  // Both sizes must be 0 for square corners; 8 and 0 still goes to RoundRect.
  if (ellipseWidth_ == 0 && ellipseHeight_ == 0) {
    dc.Rectangle(box_);
  } else {
    dc.RoundRect(box_, ellipseWidth_, ellipseHeight_);
  }
  // Puts back what was selected before, so the next object drawn on this context does not inherit
  // this pen or the null brush.
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

}  // namespace tb
