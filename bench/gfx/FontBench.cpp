// The first text of a font (the font made, matched and opened, its glyphs
// rendered), a font made at a skin's huge FontSize=1000 (1333 pixels), and a
// line in several scripts drawn again with fonts already in use.

#include <benchmark/benchmark.h>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/FontEngine.h"

namespace {

void DrawWith(gfx::DeviceContext& dc, const gfx::FontRequest& request, const char* utf8) {
  dc.SelectFont(gfx::Font::Create(request));
  dc.DrawText(utf8, {0, 0, 360, 40}, {.endEllipsis = true});
}

// The three fonts of a popup's title, artist and album, each drawing its
// line once, as the first popup does.
void BM_FirstTextOfThreeFonts(benchmark::State& state) {
  gfx::Bitmap bitmap(360, 40, 0xFF000000u);
  gfx::DeviceContext dc(bitmap);
  for (auto _ : state) {
    gfx::FontEngine::Instance().Reset();
    DrawWith(dc, {.family = "DejaVu Sans", .height = -15, .weight = 700}, "Night Side of the Moon");
    DrawWith(dc, {.family = "DejaVu Sans", .height = -12}, "Quiet Orbit");
    DrawWith(dc, {.family = "DejaVu Sans", .height = -12, .italic = true}, "Satellites");
    dc.SelectFont(nullptr);
  }
}
BENCHMARK(BM_FirstTextOfThreeFonts)->Unit(benchmark::kMicrosecond);

void BM_FirstTextOfAHugeFont(benchmark::State& state) {
  gfx::Bitmap bitmap(360, 40, 0xFF000000u);
  gfx::DeviceContext dc(bitmap);
  for (auto _ : state) {
    gfx::FontEngine::Instance().Reset();
    DrawWith(dc, {.family = "DejaVu Sans", .height = -1333}, "Wide");
    dc.SelectFont(nullptr);
  }
}
BENCHMARK(BM_FirstTextOfAHugeFont)->Unit(benchmark::kMillisecond);

void BM_LineInSeveralScripts(benchmark::State& state) {
  gfx::Bitmap bitmap(360, 40, 0xFF000000u);
  gfx::DeviceContext dc(bitmap);
  dc.SelectFont(gfx::Font::Create({.family = "DejaVu Sans", .height = -13}));
  for (auto _ : state) {
    dc.DrawText("Live \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D (2) \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 "
                "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xBF \xE5\xA4\x9C\xE3\x81\xAE\xE9\xA7\x85",
                {0, 0, 360, 40}, {.endEllipsis = true});
  }
}
BENCHMARK(BM_LineInSeveralScripts)->Unit(benchmark::kMicrosecond);

}  // namespace
