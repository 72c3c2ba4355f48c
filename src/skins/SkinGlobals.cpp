#include "skins/SkinGlobals.h"

namespace tb {
namespace {

struct SkinGlobals {
  bool oldStyleTextFontSize = false;
};

SkinGlobals& Globals() {
  static SkinGlobals globals;
  return globals;
}

}  // namespace

bool OldStyleTextFontSize() { return Globals().oldStyleTextFontSize; }

void SetOldStyleTextFontSize(bool on) { Globals().oldStyleTextFontSize = on; }

void ResetSkinGlobals() { Globals() = SkinGlobals{}; }

}  // namespace tb
