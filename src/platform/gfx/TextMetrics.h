#pragma once

// The vertical measures of a font in whole pixels.
namespace gfx {

struct TextMetrics {
  // ascent + descent: the height of one line of text.
  int height = 0;
  int ascent = 0;
  int descent = 0;
  // height minus the em size (room for accents above the capitals).
  int internalLeading = 0;
  int averageCharWidth = 0;
  // The underline's top row below the baseline, and its thickness.
  int underlinePosition = 0;
  int underlineThickness = 1;
  // The strike-out line's top row above the baseline, and its thickness.
  int strikeoutPosition = 0;
  int strikeoutThickness = 1;
};

}  // namespace gfx
