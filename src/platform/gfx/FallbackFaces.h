#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx/FontFace.h"

// The faces that draw what a font's own face lacks: those after it in
// fontconfig's sorted list for the same family and style, in that order.
namespace gfx {

struct FallbackFace {
  FontFace::Source source;
  // Whether the face has a glyph for a code point, known without opening it.
  std::function<bool(char32_t)> covers;
};

using FallbackFaces = std::vector<FallbackFace>;

// Hands a font its fallback faces when it first meets a character that its
// own face lacks; nullptr when there are none.
using FallbackSource = std::function<std::shared_ptr<const FallbackFaces>()>;

}  // namespace gfx
