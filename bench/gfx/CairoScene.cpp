/*
 * Paints one prepared scene onto a cairo surface the caller supplies. The constructor converts the
 * scene's three pictures to cairo's pixel format once, so repeated draws reuse them and the
 * destructor frees them. A draw goes from back to front: gradient, 3-D edge, rounded frame, dashed
 * lines, texts, then pictures, so later steps cover earlier ones. The scene is held by reference
 * and must outlive the object.
 */
#include "CairoScene.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Cairo's ARGB32 wants colours already multiplied by alpha. The added 127 rounds to nearest:
// colour 100 at alpha 128 gives (12800 + 127) / 255 = 50. The caller owns the returned surface.
cairo_surface_t* ToSurface(const scene::Picture& p) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  // The stride is in bytes and chosen by cairo, so rows are found through it and not through the
  // width.
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < p.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t px = p.pixels[static_cast<std::size_t>(y * p.width + x)];
      const std::uint32_t a = px >> 24;
      auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre((px >> 16) & 0xFF) << 16) | (pre((px >> 8) & 0xFF) << 8) | pre(px & 0xFF);
    }
  }
  // Cairo must be told that the pixels were changed behind its back, or it may go on using stale
  // contents.
  cairo_surface_mark_dirty(s);
  return s;
}

void SetRgb(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, std::uint32_t rgb) {
  SetRgb(cr, rgb);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// One 3-D layer: top and left lines in one colour, bottom and right in another.
void Layer(cairo_t* cr, int l, int t, int r, int b, std::uint32_t light, std::uint32_t dark) {
  // r and b are exclusive. The dark lines come last, so they own the top right and bottom left
  // corner pixels.
  FillRect(cr, l, t, 1, b - t, light);
  FillRect(cr, l, t, r - l, 1, light);
  FillRect(cr, r - 1, t, 1, b - t, dark);
  FillRect(cr, l, b - 1, r - l, 1, dark);
}

double TextWidth(cairo_t* cr, const std::string& s) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return e.x_advance;
}

// The lines of a text in a box: broken between words, or cut with "...".
std::vector<std::string> Lines(cairo_t* cr, const scene::TextItem& t) {
  const double width = t.right - t.left;
  std::vector<std::string> lines;
  if (!t.wordWrap) {
    std::string line = t.text;
    if (TextWidth(cr, line) > width) {
      while (!line.empty() && TextWidth(cr, line + "...") > width) line.pop_back();
      // If even the dots are too wide, the text shrinks to nothing and the dots alone remain; the
      // caller's clip cuts them.
      line += "...";
    }
    lines.push_back(line);
    return lines;
  }
  std::string line;
  std::size_t pos = 0;
  while (pos < t.text.size()) {
    std::size_t end = t.text.find(' ', pos);
    if (end == std::string::npos) end = t.text.size();
    const std::string word = t.text.substr(pos, end - pos);
    const std::string candidate = line.empty() ? word : line + " " + word;
    // A word wider than the box still gets a line of its own, since an empty line never causes a
    // break.
    if (!line.empty() && TextWidth(cr, candidate) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    // Steps over the space; after the last word this passes the end and stops the loop.
    pos = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

CairoScene::CairoScene(const scene::Scene& scene)
    : scene_(scene), cover_(ToSurface(scene.cover)), button_(ToSurface(scene.button)), star_(ToSurface(scene.star)) {}

CairoScene::~CairoScene() {
  cairo_surface_destroy(cover_);
  cairo_surface_destroy(button_);
  cairo_surface_destroy(star_);
}

void CairoScene::Draw(cairo_surface_t* target) const {
  cairo_t* cr = cairo_create(target);

  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, scene::kHeight);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 10 / 255.0, 36 / 255.0, 106 / 255.0);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 1, 1, 1);
  cairo_set_source(cr, gradient);
  cairo_rectangle(cr, 0, 0, scene::kWidth, scene::kHeight);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so ours can go already.
  cairo_pattern_destroy(gradient);

  const std::uint32_t highlight = 0xFFFFFF, light = 0xD4D0C8, shadow = 0x808080, dark = 0x404040;
  const int l = 2, t = 2, r = scene::kWidth - 2, b = scene::kHeight - 2;
  // Each layer is inset one pixel further, giving a four-pixel edge from the outside in.
  Layer(cr, l, t, r, b, light, dark);
  Layer(cr, l + 1, t + 1, r - 1, b - 1, highlight, shadow);
  Layer(cr, l + 2, t + 2, r - 2, b - 2, shadow, highlight);
  Layer(cr, l + 3, t + 3, r - 3, b - 3, dark, light);

  SetRgb(cr, scene::kFrameColour);
  cairo_set_line_width(cr, 1);
  // Half-pixel coordinates centre a one-pixel stroke on a pixel row or column instead of smearing
  // it over two.
  const double x0 = 8.5, y0 = 8.5, x1 = scene::kWidth - 8.5, y1 = scene::kHeight - 8.5, radius = 8;
  cairo_new_path(cr);
  // Each arc is joined to the previous one by a straight line, which draws the sides; closing the
  // path adds the top.
  cairo_arc(cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_stroke(cr);

  const double dash[] = {18, 6};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 90, 110.5);
  cairo_line_to(cr, 380, 110.5);
  cairo_stroke(cr);
  const double dashDot[] = {9, 6, 3, 6};
  cairo_set_dash(cr, dashDot, 4, 0);
  cairo_move_to(cr, 90, 142.5);
  cairo_line_to(cr, 380, 142.5);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);

  SetRgb(cr, scene::kTextColour);
  cairo_set_font_size(cr, scene::kFontPixels);
  for (const scene::TextItem& item : scene_.texts) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           item.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // A clip can only shrink, so it is undone after each text or the next box would be cut by this
    // one.
    cairo_save(cr);
    cairo_rectangle(cr, item.left, item.top, item.right - item.left, item.bottom - item.top);
    cairo_clip(cr);
    double y = item.top + fe.ascent;
    for (const std::string& line : Lines(cr, item)) {
      // Stops at the first line that would cross the bottom, but the first line is drawn even if
      // too tall. With a 20-pixel box and 14-pixel lines, the second would end at 28 and is
      // dropped.
      if (y - fe.ascent + fe.height > item.bottom && y != item.top + fe.ascent) break;
      cairo_move_to(cr, item.left, y);
      cairo_show_text(cr, line.c_str());
      y += fe.height;
    }
    cairo_restore(cr);
  }

  for (const scene::Placed& p : scene_.blits) {
    // Pictures are matched by address, so each must point into this scene; whatever is neither
    // cover nor button is drawn as the star.
    cairo_surface_t* s = p.picture == &scene_.cover ? cover_ : p.picture == &scene_.button ? button_ : star_;
    cairo_set_source_surface(cr, s, p.x, p.y);
    cairo_rectangle(cr, p.x, p.y, p.picture->width, p.picture->height);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
}
