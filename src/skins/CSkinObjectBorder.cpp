#include "skins/CSkinObjectBorder.h"

#include "platform/gfx/Edge.h"

namespace tb {

CSkinObjectBorder::CSkinObjectBorder(int top, int left, int width, int height)
    : CSkinObjectBase(top, left, width, height, {}) {}

CSkinObjectBorder::~CSkinObjectBorder() = default;

std::shared_ptr<CSkinObjectBorder> CSkinObjectBorder::FromIni(const CIni& ini, const std::string& section,
                                                              const std::string&) {
  return std::make_shared<CSkinObjectBorder>(ini.GetInt(section, "Top", 0), ini.GetInt(section, "Left", 0),
                                             ini.GetInt(section, "Width", 0), ini.GetInt(section, "Height", 0));
}

void CSkinObjectBorder::Draw(SkinDrawContext& context) {
  gfx::Rect frame = box_;
  context.dc.DrawEdge(frame, gfx::kEdgeRaised, gfx::kBorderRect | gfx::kBorderAdjust);
  context.dc.DrawEdge(frame, gfx::kEdgeSunken, gfx::kBorderRect | gfx::kBorderAdjust);
}

}  // namespace tb
