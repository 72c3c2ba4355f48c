/*
 * Draws a border by nesting two 3-D edges inside the object's box, using a position and size read
 * from the skin section.
 */
#include "skins/CSkinObjectBorder.h"

#include "platform/gfx/Edge.h"
#include "skins/SkinSectionReader.h"

namespace tb {

CSkinObjectBorder::CSkinObjectBorder(int top, int left, int width, int height)
    : CSkinObjectBase(top, left, width, height, {}) {}

CSkinObjectBorder::~CSkinObjectBorder() = default;

// Width and Height default to 0, which ResolveSize turns into the distance to the popup's right
// and bottom edges.
constexpr SkinKey kBorderKeys[] = {
    {"Top", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Left", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Width", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Height", SkinKeyType::kInteger, "0", false, kCoordinateRange},
};

SkinKeyTable CSkinObjectBorder::KeyTable() { return kBorderKeys; }

std::shared_ptr<CSkinObjectBorder> CSkinObjectBorder::FromIni(const CIni& ini, const std::string& section,
                                                              const std::string&) {
  const SkinSectionReader read(ini, section, kBorderKeys);
  return std::make_shared<CSkinObjectBorder>(read.Integer("Top"), read.Integer("Left"), read.Integer("Width"),
                                             read.Integer("Height"));
}

void CSkinObjectBorder::Draw(SkinDrawContext& context) {
  // Works on a copy because kBorderAdjust makes DrawEdge shrink the rectangle it is given. The
  // second edge therefore lands inside the first: a box from 0 to 100 leaves 2 to 98 for it, and
  // box_ stays unchanged for hit tests.
  gfx::Rect frame = box_;
  context.dc.DrawEdge(frame, gfx::kEdgeRaised, gfx::kBorderRect | gfx::kBorderAdjust);
  context.dc.DrawEdge(frame, gfx::kEdgeSunken, gfx::kBorderRect | gfx::kBorderAdjust);
}

}  // namespace tb
