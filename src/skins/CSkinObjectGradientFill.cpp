/*
 * Paints a two-colour gradient over the object's box. FromIni turns the section's direction text
 * into a number, and Draw uses it to choose between a rectangle gradient with two vertices and a
 * pair of triangles with four. The base class supplies the box and converts the colours into
 * vertex channels.
 */
#include "skins/CSkinObjectGradientFill.h"

#include <array>
#include <utility>

#include "platform/text/AsciiCase.h"
#include "skins/SkinSectionReader.h"

namespace tb {
namespace {

// Full names are tried before single letters, since a letter cannot tell the left corner from the
// right one: "toprightbottomleft" would otherwise end up as kTopLeft.
constexpr std::array<std::pair<std::string_view, int>, 6> kDirectionNames{{
    {"horizontal", CSkinObjectGradientFill::kHorizontal},
    {"vertical", CSkinObjectGradientFill::kVertical},
    {"topleftbottomright", CSkinObjectGradientFill::kTopLeft},
    {"toprightbottomleft", CSkinObjectGradientFill::kTopRight},
    {"bottomlefttopright", CSkinObjectGradientFill::kBottomLeft},
    {"bottomrighttopleft", CSkinObjectGradientFill::kBottomRight},
}};

// There is no entry for 'v' because vertical is already the fallback. A shortened name such as
// "TopRight" matches only by its 't' and so becomes kTopLeft.
constexpr std::array<std::pair<char, int>, 3> kDirectionLetters{{
    {'h', CSkinObjectGradientFill::kHorizontal},
    {'t', CSkinObjectGradientFill::kTopLeft},
    {'b', CSkinObjectGradientFill::kBottomLeft},
}};

// For each corner direction, which corner each of the four vertices takes:
// 0 (L, T), 1 (R, T), 2 (R, B), 3 (L, B). Vertex 0 is the start corner.
constexpr std::array<std::array<int, 4>, 4> kCornerOrder{{
    {0, 1, 2, 3},
    {1, 0, 3, 2},
    {3, 0, 1, 2},
    {2, 1, 0, 3},
}};

}  // namespace

CSkinObjectGradientFill::CSkinObjectGradientFill(int top, int left, int width, int height, gfx::Colour start,
                                                 gfx::Colour stop, int direction)
    : CSkinObjectBase(top, left, width, height, {}), start_(start), stop_(stop), direction_(direction) {}

CSkinObjectGradientFill::~CSkinObjectGradientFill() = default;

int CSkinObjectGradientFill::DirectionFromText(std::string_view text) {
  for (const auto& [name, value] : kDirectionNames) {
    if (text::EqualsNoCase(text, name)) return value;
  }
  const char first = text.empty() ? '\0' : text::ToLowerAscii(text.front());
  for (const auto& [letter, value] : kDirectionLetters) {
    if (first == letter) return value;
  }
  return kVertical;
}

// A section without any of these keys gives a vertical gradient from the top-left of the popup to
// its far edges, once ResolveSize has replaced the zero width and height.
constexpr SkinKey kGradientFillKeys[] = {
    {"Top", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Left", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Width", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Height", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"StartColor", SkinKeyType::kColour, "COLOR_ACTIVECAPTION"},
    {"StopColor", SkinKeyType::kColour, "White"},
    {"Direction", SkinKeyType::kText, "Vertical"},
};

SkinKeyTable CSkinObjectGradientFill::KeyTable() { return kGradientFillKeys; }

std::shared_ptr<CSkinObjectGradientFill> CSkinObjectGradientFill::FromIni(const CIni& ini,
                                                                          const std::string& section,
                                                                          const std::string&) {
  const SkinSectionReader read(ini, section, kGradientFillKeys);
  return std::make_shared<CSkinObjectGradientFill>(
      read.Integer("Top"), read.Integer("Left"), read.Integer("Width"), read.Integer("Height"),
      read.Colour("StartColor"), read.Colour("StopColor"), DirectionFromText(read.Text("Direction")));
}

void CSkinObjectGradientFill::Draw(SkinDrawContext& context) {
  const gfx::Rect& b = box_;
  if (direction_ == kHorizontal || direction_ == kVertical) {
    // Two opposite corners are enough here: the mode decides whether the colour changes along x or
    // y, and the other axis stays uniform.
    std::array<gfx::TriVertex, 2> vertices{gfx::TriVertex{b.left, b.top}, gfx::TriVertex{b.right, b.bottom}};
    ColourToVertex(start_, vertices[0]);
    ColourToVertex(stop_, vertices[1]);
    const std::array<gfx::GradientRect, 1> mesh{gfx::GradientRect{0, 1}};
    context.dc.GradientFill(vertices, mesh,
                            direction_ == kHorizontal ? gfx::GradientMode::kHorizontal : gfx::GradientMode::kVertical);
    return;
  }
  // Besides skipping unknown directions, this keeps the index into kCornerOrder within its four
  // rows.
  if (direction_ < kTopLeft || direction_ > kBottomRight) return;
  const std::array<gfx::Point, 4> corners{
      gfx::Point{b.left, b.top}, gfx::Point{b.right, b.top}, gfx::Point{b.right, b.bottom}, gfx::Point{b.left, b.bottom}};
  std::array<gfx::TriVertex, 4> vertices{};
  // Direction 3 picks row 1, {1, 0, 3, 2}: vertex 0 is the top-right corner, followed by top-left,
  // bottom-left and bottom-right. Every row walks around the rectangle, so vertex 2 is always
  // opposite the start corner.
  const auto& order = kCornerOrder[static_cast<std::size_t>(direction_ - kTopLeft)];
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const gfx::Point corner = corners[static_cast<std::size_t>(order[i])];
    vertices[i].x = corner.x;
    vertices[i].y = corner.y;
    ColourToVertex(i == 0 ? start_ : stop_, vertices[i]);
  }
  // Both triangles share the diagonal from vertex 0 to vertex 2, so together they cover the box
  // without overlapping and their colours agree along the seam. A corner order that did not go
  // around the rectangle would break this.
  const std::array<gfx::GradientTriangle, 2> mesh{gfx::GradientTriangle{0, 1, 2}, gfx::GradientTriangle{0, 2, 3}};
  context.dc.GradientFill(vertices, mesh);
}

}  // namespace tb
