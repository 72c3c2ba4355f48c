#pragma once

#include <cstdint>

// The kinds of skin object. The numbers are fixed: the controller and the
// skin configuration branch on them, and they index the configuration's
// object lists.
namespace tb {

enum class SkinObjectType : std::int32_t {
  kGradientFill = 0,
  kIcon = 1,
  kImage = 2,
  kRating = 3,
  kText = 4,
  kRectangle = 5,
  kLine = 6,
  kThumbnail = 7,
  kBorder = 8,
  kHotSpot = 9,
  kVolume = 10,
  kTrackPosition = 11,
};

inline constexpr int kSkinObjectKinds = 12;

}  // namespace tb
