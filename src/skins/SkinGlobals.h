#pragma once

// The little process-wide state the skin objects read, kept in one place so
// that tests can put it back with ResetSkinGlobals.
namespace tb {

// The text size rule of the last skin loaded by any skin configuration: when
// set, a text's "FontSize" is a pixel height instead of points.
bool OldStyleTextFontSize();
void SetOldStyleTextFontSize(bool on);

// Set by a hot spot when it draws its hover picture, cleared by the
// controller once it has drawn the popup again without it.
bool HoverPictureDrawn();
void SetHoverPictureDrawn(bool drawn);

// Clears both flags.
void ResetSkinGlobals();

}  // namespace tb
