/*
 * Looks keys up in a section's table, gives the word for a value type and brings numbers into a
 * key's range.
 */
#include "skins/SkinKeys.h"

#include <algorithm>
#include <cmath>

#include "platform/text/AsciiCase.h"

namespace tb {

std::string_view SkinKeyTypeWord(SkinKeyType type) {
  switch (type) {
    case SkinKeyType::kInteger:
      return "integer";
    case SkinKeyType::kNumber:
      return "number";
    case SkinKeyType::kBoolean:
      return "boolean";
    case SkinKeyType::kColour:
      return "colour";
    case SkinKeyType::kText:
    case SkinKeyType::kFont:
    case SkinKeyType::kAction:
      return "text";
    case SkinKeyType::kTemplate:
      return "template";
    case SkinKeyType::kPath:
    case SkinKeyType::kPicture:
    case SkinKeyType::kSound:
      return "path";
  }
  return "text";
}

// The result points into the table's own storage, so it is valid only as long as that is.
const SkinKey* FindSkinKey(SkinKeyTable keys, std::string_view name) {
  const auto found = std::find_if(keys.begin(), keys.end(),
                                  [name](const SkinKey& key) { return text::EqualsNoCase(key.name, name); });
  return found == keys.end() ? nullptr : &*found;
}

std::int32_t BringIntoRange(const SkinKey& key, std::int32_t value) {
  return std::clamp(value, key.range.low, key.range.high);
}

float BringIntoRange(const SkinKey& key, float value) {
  const auto low = static_cast<float>(key.range.low);
  // NaN compares false with both ends, so std::clamp would hand it back unchanged. With a range of
  // 0 to 2, NaN gives 0, -0.5 gives 0 and 2.5 gives 2.
  if (std::isnan(value)) return low;
  return std::clamp(value, low, static_cast<float>(key.range.high));
}

}  // namespace tb
