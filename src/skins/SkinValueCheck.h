#pragma once

#include <optional>
#include <string_view>

#include "skins/SkinKeys.h"
#include "skins/SkinProblem.h"

namespace tb {

// Judges one present value against its key's type and range, the way the
// readers would read it, and says what they make of it. Errors: an integer,
// number or colour that is not written as one (the reader takes what it can:
// "12px" is 12, "grey" is black), and an action name that is not one (with
// the nearest one: the button would close the popup). Warnings: a boolean that is not one of the
// words, a number outside the key's range (read as the nearest end). Empty
// values read as the default and pass, as do the types without a syntax of
// their own (text, templates, fonts and paths; their content is checked
// elsewhere). The problem's line is left 0 for the caller to fill in.
std::optional<SkinProblem> CheckSkinValue(const SkinKey& key, std::string_view value);

}  // namespace tb
