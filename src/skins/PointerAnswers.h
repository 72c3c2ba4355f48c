#pragma once

#include "skins/CSkinObjectBase.h"
#include "skins/SkinObjectType.h"

// How the objects of a skin answer the pointer, as the popup asks the
// controller about the object under it: the controller answers the popup
// with these, and the preview tool prints them.
namespace tb {

// The kinds that answer the mouse: rating, hot spot, volume and track
// position. Moving over them draws the popup again; pressing them does not
// drag it.
bool IsActiveKind(SkinObjectType type);

// Whether a left press over the object (null: none) may start dragging the
// popup: anywhere but over an active kind.
bool PressMayDrag(const CSkinObjectBase* object);

// Whether the cursor over the object (null: none) is a hand: over a link
// text, a hot spot, a volume or a track position, and over a rating while
// one of its stars shows highlighted.
bool HandCursorOver(const CSkinObjectBase* object);

}  // namespace tb
