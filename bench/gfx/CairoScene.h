#pragma once

#include <cairo.h>

#include "Scene.h"

// The same scene drawn with cairo, the way a typical program would: a
// linear gradient pattern, filled rectangles for the 3-D lines, a stroked
// path of arcs, dashed strokes, the toy text API with the lines measured and
// broken by hand, and premultiplied image surfaces painted over the target.
class CairoScene {
 public:
  explicit CairoScene(const scene::Scene& scene);
  ~CairoScene();
  CairoScene(const CairoScene&) = delete;
  CairoScene& operator=(const CairoScene&) = delete;

  void Draw(cairo_surface_t* target) const;

 private:
  const scene::Scene& scene_;
  cairo_surface_t* cover_;
  cairo_surface_t* button_;
  cairo_surface_t* star_;
};
