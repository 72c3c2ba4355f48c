#pragma once

#include <string_view>

#include "platform/gfx/Colour.h"

// Colours are 0x00BBGGRR: red in the lowest byte, then green, then blue.
namespace tb {

using gfx::Colour;
using gfx::NoColour;

// Converts a colour text: a colour name ("Red", "FUCHIA", any case), a
// "COLOR_" system colour name (resolved now, from the desktop's palette), a
// six-digit RRGGBB value after "#", "&H" or "0x", or a decimal number taken as
// the colour value itself ("255" is red, "-1" is NoColour). Empty text and a
// prefixed value of the wrong length give NoColour; a word that is in neither
// table gives black.
Colour ParseColour(std::string_view text);

// Whether ParseColour reads all of the text as one of those forms: a known
// name, a prefix with exactly six hexadecimal digits, or a decimal number
// and nothing else. Empty text is no colour.
bool IsColourText(std::string_view text);

}  // namespace tb
