/*
 * Looks a pen style name up in a small table, ignoring case, with solid as the fallback.
 */
#include "skins/PenStyleName.h"

#include <array>
#include <utility>

#include "platform/text/AsciiCase.h"

namespace tb {
namespace {

constexpr std::array<std::pair<std::string_view, gfx::PenStyle>, 4> kPenStyles{{
    {"PS_DASH", gfx::PenStyle::kDash},
    {"PS_DOT", gfx::PenStyle::kDot},
    {"PS_DASHDOT", gfx::PenStyle::kDashDot},
    {"PS_DASHDOTDOT", gfx::PenStyle::kDashDotDot},
}};

}  // namespace

gfx::PenStyle PenStyleFromName(std::string_view name) {
  for (const auto& [text, style] : kPenStyles) {
    if (text::EqualsNoCase(name, text)) return style;
  }
  // "PS_SOLID" has no entry and arrives here too, along with empty and misspelt names.
  return gfx::PenStyle::kSolid;
}

}  // namespace tb
