#include "skins/SkinKinds.h"

#include "skins/CSkinObjectBorder.h"
#include "skins/CSkinObjectGradientFill.h"
#include "skins/CSkinObjectIcon.h"
#include "skins/CSkinObjectImage.h"
#include "skins/CSkinObjectLine.h"
#include "skins/CSkinObjectRectangle.h"
#include "skins/CSkinObjectText.h"
#include "skins/CSkinObjectThumbnail.h"

namespace tb {
namespace {

template <class T>
std::shared_ptr<CSkinObjectBase> Load(const CIni& ini, const std::string& section, const std::string& skinFolder) {
  return T::FromIni(ini, section, skinFolder);
}

constexpr std::array<SkinKind, kSkinObjectKinds> kKinds{{
    {SkinObjectType::kGradientFill, "NumGradientFills", "GradientFill", &Load<CSkinObjectGradientFill>, false},
    {SkinObjectType::kBorder, "NumBorders", "Border", &Load<CSkinObjectBorder>, false},
    {SkinObjectType::kRectangle, "NumRectangles", "Rectangle", &Load<CSkinObjectRectangle>, false},
    {SkinObjectType::kLine, "NumLines", "Line", &Load<CSkinObjectLine>, false},
    {SkinObjectType::kIcon, "NumIcons", "Icon", &Load<CSkinObjectIcon>, false},
    {SkinObjectType::kImage, "NumImages", "Image", &Load<CSkinObjectImage>, false},
    {SkinObjectType::kHotSpot, "NumHotSpots", "HotSpot", nullptr, true},
    {SkinObjectType::kText, "NumTexts", "Text", &Load<CSkinObjectText>, true},
    {SkinObjectType::kRating, "NumRatings", "Rating", nullptr, true},
    {SkinObjectType::kVolume, "NumVolumes", "Volume", nullptr, true},
    {SkinObjectType::kTrackPosition, "NumTrackPositions", "TrackPosition", nullptr, false},
    {SkinObjectType::kThumbnail, "NumThumbnails", "Thumbnail", &Load<CSkinObjectThumbnail>, false},
}};

}  // namespace

const std::array<SkinKind, kSkinObjectKinds>& SkinKindsInDrawOrder() { return kKinds; }

std::string SkinSectionName(const SkinKind& kind, int number) {
  return std::string(kind.sectionName) + " " + std::to_string(number);
}

bool OutlinedWhenDebugging(SkinObjectType type) {
  for (const SkinKind& kind : kKinds) {
    if (kind.type == type) return kind.outlinedWhenDebugging;
  }
  return false;
}

}  // namespace tb
