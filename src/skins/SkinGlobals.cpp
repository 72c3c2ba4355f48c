/*
 * Keeps two process-wide flags in one struct, which the accessors share through Globals().
 */
#include "skins/SkinGlobals.h"

namespace tb {
namespace {

struct SkinGlobals {
  bool oldStyleTextFontSize = false;
  bool hoverPictureDrawn = false;
};

SkinGlobals& Globals() {
  static SkinGlobals globals;
  return globals;
}

}  // namespace

bool OldStyleTextFontSize() { return Globals().oldStyleTextFontSize; }

void SetOldStyleTextFontSize(bool on) { Globals().oldStyleTextFontSize = on; }

bool HoverPictureDrawn() { return Globals().hoverPictureDrawn; }

void SetHoverPictureDrawn(bool drawn) { Globals().hoverPictureDrawn = drawn; }

// Assigning a fresh struct returns each field to its initialiser, so a flag added later is reset
// too.
void ResetSkinGlobals() { Globals() = SkinGlobals{}; }

}  // namespace tb
