/*
 * Holds the table that ties each kind of skin object to its names, count key, loader and key
 * table. SkinKindsInDrawOrder hands out the rows as they stand, and KindOf finds a row by type
 * through an index built on first use. Section names and object counts are worked out from a row.
 */
#include "skins/SkinKinds.h"

#include <algorithm>

#include "skins/CSkinObjectBorder.h"
#include "skins/CSkinObjectGradientFill.h"
#include "skins/CSkinObjectHotSpot.h"
#include "skins/CSkinObjectIcon.h"
#include "skins/CSkinObjectImage.h"
#include "skins/CSkinObjectLine.h"
#include "skins/CSkinObjectRating.h"
#include "skins/CSkinObjectRectangle.h"
#include "skins/CSkinObjectSlider.h"
#include "skins/CSkinObjectText.h"
#include "skins/CSkinObjectThumbnail.h"

namespace tb {
namespace {

// Gives the FromIni of each class one common signature that returns the base pointer, so that its
// address can stand in the table.
template <class T>
std::shared_ptr<CSkinObjectBase> Load(const CIni& ini, const std::string& section, const std::string& skinFolder) {
  return T::FromIni(ini, section, skinFolder);
}

// The order of the rows is the draw order, so moving one changes what is drawn over what. Each
// type needs exactly one row, because KindOf dereferences its entry without a test.
constexpr std::array<SkinKind, kSkinObjectKinds> kKinds{{
    {SkinObjectType::kGradientFill, "gradient fill", "NumGradientFills", "GradientFill",
     &Load<CSkinObjectGradientFill>, &CSkinObjectGradientFill::KeyTable, false},
    {SkinObjectType::kBorder, "border", "NumBorders", "Border", &Load<CSkinObjectBorder>,
     &CSkinObjectBorder::KeyTable, false},
    {SkinObjectType::kRectangle, "rectangle", "NumRectangles", "Rectangle", &Load<CSkinObjectRectangle>,
     &CSkinObjectRectangle::KeyTable, false},
    {SkinObjectType::kLine, "line", "NumLines", "Line", &Load<CSkinObjectLine>, &CSkinObjectLine::KeyTable,
     false},
    {SkinObjectType::kIcon, "icon", "NumIcons", "Icon", &Load<CSkinObjectIcon>, &CSkinObjectIcon::KeyTable,
     false},
    {SkinObjectType::kImage, "image", "NumImages", "Image", &Load<CSkinObjectImage>,
     &CSkinObjectImage::KeyTable, false},
    {SkinObjectType::kHotSpot, "hot spot", "NumHotSpots", "HotSpot", &Load<CSkinObjectHotSpot>,
     &CSkinObjectHotSpot::KeyTable, true},
    {SkinObjectType::kText, "text", "NumTexts", "Text", &Load<CSkinObjectText>, &CSkinObjectText::KeyTable,
     true},
    {SkinObjectType::kRating, "rating", "NumRatings", "Rating", &Load<CSkinObjectRating>,
     &CSkinObjectRating::KeyTable, true},
    {SkinObjectType::kVolume, "volume", "NumVolumes", "Volume", &Load<CSkinObjectVolume>,
     &CSkinObjectVolume::KeyTable, true},
    {SkinObjectType::kTrackPosition, "track position", "NumTrackPositions", "TrackPosition",
     &Load<CSkinObjectTrackPosition>, &CSkinObjectTrackPosition::KeyTable, false},
    {SkinObjectType::kThumbnail, "thumbnail", "NumThumbnails", "Thumbnail", &Load<CSkinObjectThumbnail>,
     &CSkinObjectThumbnail::KeyTable, false},
}};

}  // namespace

const std::array<SkinKind, kSkinObjectKinds>& SkinKindsInDrawOrder() { return kKinds; }

std::string SkinSectionName(const SkinKind& kind, int number) {
  return std::string(kind.sectionName) + " " + std::to_string(number);
}

// A missing count reads as 0. With a limit of 50, 60 gives 50 and -3 gives 0, so callers can loop
// from 1 to the result.
int SkinObjectCount(const CIni& ini, const SkinKind& kind) {
  return std::clamp(ini.GetInt(kObjectsSection, kind.countKey, 0), 0, kind.maxCount);
}

const SkinKind& KindOf(SkinObjectType type) {
  // Filled once, on the first call. The type's value is the index, so the enumerators must run
  // from 0 to kSkinObjectKinds - 1.
  static const std::array<const SkinKind*, kSkinObjectKinds> byType = [] {
    std::array<const SkinKind*, kSkinObjectKinds> table{};
    for (const SkinKind& kind : kKinds) table[static_cast<std::size_t>(kind.type)] = &kind;
    return table;
  }();
  return *byType[static_cast<std::size_t>(type)];
}

}  // namespace tb
