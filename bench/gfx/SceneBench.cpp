/*
 * Times one frame of the same scene in two renderers, ours and cairo's. Each benchmark builds the
 * scene, the renderer and the target before its loop, so only drawing is timed, and the optional
 * dump of the last frame comes after the loop.
 */
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CairoScene.h"
#include "OurScene.h"
#include "Scene.h"

// Both renderers draw the popup scene onto a 400 x 160 surface made once;
// one iteration is one frame. Setting TB_BENCH_DUMP to a folder also writes
// each renderer's frame there as a binary PPM, to compare them by eye.
namespace {

// The stride counts pixels, not bytes. A file that cannot be opened is skipped silently, so a bad
// folder does not stop the benchmark.
void WritePpm(const std::string& path, const std::uint32_t* pixels, int strideInPixels) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%d %d\n255\n", scene::kWidth, scene::kHeight);
  for (int y = 0; y < scene::kHeight; ++y) {
    for (int x = 0; x < scene::kWidth; ++x) {
      const std::uint32_t p = pixels[y * strideInPixels + x];
      // Shifting whole words gives the same result on either byte order, and the casts drop the
      // higher bits: 0xFF0A246A is written as 0A 24 6A.
      const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, f);
    }
  }
  std::fclose(f);
}

const char* DumpFolder() { return std::getenv("TB_BENCH_DUMP"); }

void BM_SceneOurs(benchmark::State& state) {
  const scene::Scene s = scene::MakeScene();
  // The renderer refers to s, which therefore has to be declared first and destroyed last.
  const OurScene ours(s);
  gfx::Bitmap target(scene::kWidth, scene::kHeight, 0xFF000000u);
  for (auto _ : state) {
    ours.Draw(target);
    // Together these two calls make the compiler treat the pixels as read, so it cannot drop the
    // drawing as unused.
    benchmark::DoNotOptimize(target.Pixels().data());
    benchmark::ClobberMemory();
  }
  if (const char* dir = DumpFolder()) WritePpm(std::string(dir) + "/scene-ours.ppm", target.Pixels().data(), target.Stride());
}
BENCHMARK(BM_SceneOurs)->Unit(benchmark::kMicrosecond);

void BM_SceneCairo(benchmark::State& state) {
  const scene::Scene s = scene::MakeScene();
  const CairoScene theirs(s);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scene::kWidth, scene::kHeight);
  for (auto _ : state) {
    theirs.Draw(target);
    // Cairo requires a flush before the pixels are read directly; inside the loop, any drawing
    // still pending counts towards the frame.
    cairo_surface_flush(target);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    benchmark::ClobberMemory();
  }
  if (const char* dir = DumpFolder()) {
    // Cairo gives the stride in bytes, while WritePpm wants pixels: 1600 / 4 = 400.
    WritePpm(std::string(dir) + "/scene-cairo.ppm",
             reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(target)),
             cairo_image_surface_get_stride(target) / 4);
  }
  // The pixel data belongs to the surface, so this must follow the dump.
  cairo_surface_destroy(target);
}
BENCHMARK(BM_SceneCairo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
