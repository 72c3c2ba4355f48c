/*
 * Derives the popup's answers to the pointer from an object's kind, looking into the object itself
 * only for texts and ratings.
 */
#include "skins/PointerAnswers.h"

#include "skins/CSkinObjectRating.h"
#include "skins/CSkinObjectText.h"

namespace tb {

bool IsActiveKind(SkinObjectType type) {
  return type == SkinObjectType::kRating || type == SkinObjectType::kHotSpot || type == SkinObjectType::kVolume ||
         type == SkinObjectType::kTrackPosition;
}

bool PressMayDrag(const CSkinObjectBase* object) { return object == nullptr || !IsActiveKind(object->GetType()); }

bool HandCursorOver(const CSkinObjectBase* object) {
  if (object == nullptr) return false;
  switch (object->GetType()) {
    case SkinObjectType::kText:
      // The casts are unchecked and rely on GetType naming the real class.
      return static_cast<const CSkinObjectText&>(*object).IsLink();
    case SkinObjectType::kRating:
      // A rating blocks dragging at all times, but shows the hand only while a star is
      // highlighted.
      return static_cast<const CSkinObjectRating&>(*object).StarHilighted();
    case SkinObjectType::kHotSpot:
    case SkinObjectType::kVolume:
    case SkinObjectType::kTrackPosition:
      return true;
    default:
      return false;
  }
}

}  // namespace tb
