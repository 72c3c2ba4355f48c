#pragma once

#include <string_view>

#include "platform/gfx/Pen.h"

namespace tb {

// The pen style of a skin's "penStyle" text, compared without regard to
// case: "PS_DASH", "PS_DOT", "PS_DASHDOT", "PS_DASHDOTDOT"; any other text
// is solid.
gfx::PenStyle PenStyleFromName(std::string_view name);

}  // namespace tb
