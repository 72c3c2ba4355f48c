/*
 * Draws a straight line with a pen taken from the skin section. FromIni turns the keys into two
 * points and a pen, and the constructor keeps both while handing the base a box derived from the
 * points. Draw uses the stored points directly.
 */
#include "skins/CSkinObjectLine.h"

#include "skins/PenStyleName.h"
#include "skins/SkinSectionReader.h"

namespace tb {

// The base takes top before left, hence y before x. The differences keep their sign: from (10, 40)
// to (30, 15) gives width 20 and height -25.
CSkinObjectLine::CSkinObjectLine(gfx::Point from, gfx::Point to, const gfx::Pen& pen)
    : CSkinObjectBase(from.y, from.x, to.x - from.x, to.y - from.y, {}), pen_(pen), points_{from, to} {}

CSkinObjectLine::~CSkinObjectLine() = default;

constexpr SkinKey kLineKeys[] = {
    {"Top", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Left", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Bottom", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Right", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"penColor", SkinKeyType::kColour, "COLOR_WINDOWTEXT"},
    {"penWidth", SkinKeyType::kInteger, "1", false, kCoordinateRange},
    {"penStyle", SkinKeyType::kText, "PS_SOLID"},
};

SkinKeyTable CSkinObjectLine::KeyTable() { return kLineKeys; }

std::shared_ptr<CSkinObjectLine> CSkinObjectLine::FromIni(const CIni& ini, const std::string& section,
                                                          const std::string&) {
  const SkinSectionReader read(ini, section, kLineKeys);
  const gfx::Point from{read.Integer("Left"), read.Integer("Top")};
  const gfx::Point to{read.Integer("Right"), read.Integer("Bottom")};
  const gfx::Pen pen{PenStyleFromName(read.Text("penStyle")), read.Integer("penWidth"),
                     read.Colour("penColor")};
  return std::make_shared<CSkinObjectLine>(from, to, pen);
}

void CSkinObjectLine::Draw(SkinDrawContext& context) {
  gfx::DeviceContext& dc = context.dc;
  const gfx::Brush oldBrush = dc.SelectBrush(gfx::Brush::Null());
  const gfx::Pen oldPen = dc.SelectPen(pen_);
  dc.Polyline(points_);
  // The context is shared with whatever draws next, so the earlier pen and brush are put back.
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

}  // namespace tb
