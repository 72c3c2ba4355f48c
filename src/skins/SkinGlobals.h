#pragma once

#include "tokens/ApplicationTokens.h"

// The little process-wide state the skin objects read, kept in one place so
// that tests can put it back with ResetSkinGlobals.
namespace tb {

// The text size rule of the last skin loaded by any skin configuration: when
// set, a text's "FontSize" is a pixel height instead of points.
bool OldStyleTextFontSize();
void SetOldStyleTextFontSize(bool on);

// The application tokens every skin text and tooltip is expanded with. The
// popup settings reader fills them at start-up; until then the table is
// empty and those tokens stay as typed.
ApplicationTokens& TheApplicationTokens();

// Clears the flag and empties the application tokens.
void ResetSkinGlobals();

}  // namespace tb
