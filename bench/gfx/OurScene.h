#pragma once

#include <memory>

#include "Scene.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"

// The scene drawn with our drawing layer. The pictures and fonts are made
// once, as the skin objects keep theirs; each frame draws onto target.
class OurScene {
 public:
  explicit OurScene(const scene::Scene& scene);
  void Draw(gfx::Bitmap& target) const;

 private:
  const scene::Scene& scene_;
  gfx::Bitmap cover_, button_, star_;
  std::shared_ptr<const gfx::Font> regular_, bold_;
};
