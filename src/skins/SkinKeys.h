#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/gfx/Coordinates.h"

// The keys of the skin file, each declared once: its name, the type of its
// value, its default as a skin would write it, whether the section makes no
// object without it, and for numbers the range a value is brought into where
// it is read. The loaders read through these tables (SkinSectionReader), the
// skin checker judges a file against them, and a test holds docs/skins.md to
// them.
namespace tb {

enum class SkinKeyType {
  kInteger,
  kNumber,
  kBoolean,
  kColour,
  // Plain text read as written (names, choices).
  kText,
  // Text in the token language.
  kTemplate,
  // A font family, looked up by fontconfig when the text is drawn.
  kFont,
  // A hot spot's action name (ActionTable.h), in any case.
  kAction,
  // A file the skin writes or passes on; nobody reads it at load time.
  kPath,
  // A picture file the skin draws.
  kPicture,
  // A sound file the popup plays.
  kSound,
};

// The word docs/skins.md uses for the type in its key tables.
std::string_view SkinKeyTypeWord(SkinKeyType type);

// Values of integer and number keys outside [low, high] are read as the
// nearest end.
struct SkinRange {
  std::int32_t low;
  std::int32_t high;
};

inline constexpr SkinRange kAnyInteger{INT32_MIN, INT32_MAX};
// Positions and sizes: far beyond any popup, and small enough that the sums
// and differences the objects form (left + width, popup width - left + width)
// stay inside int.
inline constexpr SkinRange kCoordinateRange{-gfx::kCoordinateLimit, gfx::kCoordinateLimit};
// The show and hide animations block the player's window while they run.
inline constexpr std::int32_t kMaxAnimationTime = 5000;
inline constexpr SkinRange kAnimationTimeRange{0, kMaxAnimationTime};
// The factor on the number of slide steps; with the longest animation time it
// gives at most 1000 steps of 10 ms.
inline constexpr SkinRange kTimeAdjustRateRange{0, 2};
// Font sizes, in points or pixels; the font engine has its own, smaller limit
// on the pixel size it renders.
inline constexpr std::int32_t kMaxFontSize = 32767;
inline constexpr SkinRange kFontSizeRange{-kMaxFontSize, kMaxFontSize};

struct SkinKey {
  std::string_view name;
  SkinKeyType type;
  // The value a missing key takes, in the file's own syntax; empty for none.
  std::string_view def;
  // Without a non-empty value the section makes no object.
  bool required = false;
  SkinRange range = kAnyInteger;
};

using SkinKeyTable = std::span<const SkinKey>;

// The key of that name (without regard to case), or null.
const SkinKey* FindSkinKey(SkinKeyTable keys, std::string_view name);

// An integer brought into the key's range.
std::int32_t BringIntoRange(const SkinKey& key, std::int32_t value);
// A number brought into the key's range; a value that is no number (NaN)
// becomes the range's low end.
float BringIntoRange(const SkinKey& key, float value);

}  // namespace tb
