#pragma once

#include <cstdint>

#include "skins/CSkinObjectBase.h"

// The objects that show a value of the player and let the mouse change it:
// the rating, the track position and the volume. Besides the base they
// answer which value a point of them stands for.
namespace tb {

class CSkinObjectGauge : public CSkinObjectBase {
 public:
  using CSkinObjectBase::CSkinObjectBase;

  // The value at the point (popup client coordinates): false with value -1
  // outside the object's box.
  virtual bool GetValueAt(gfx::Point point, std::int32_t& value) const = 0;
  // GetValueAt's value, -1 outside.
  std::int32_t ValueAt(gfx::Point point) const {
    std::int32_t value = -1;
    GetValueAt(point, value);
    return value;
  }
};

}  // namespace tb
