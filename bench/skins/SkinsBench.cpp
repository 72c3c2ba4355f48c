// Load of a skin with 200 objects (a true first load that parses the file,
// the same with the file already parsed, and the unforced reload that only
// checks the file time), Render of the bundled skins for the example
// library's first track, and the whole path of the reference popup (tokens,
// objects, picture out) beside cairo drawing the same scene and copying its
// picture out, in one run, as a ratio.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CairoScene.h"
#include "Scene.h"

#include "host/HostAccess.h"
#include "hostsim/Host.h"
#include "hostsim/Library.h"
#include "platform/desktop/Desktop.h"
#include "settings/ProfileFile.h"
#include "skins/CSkinConfig.h"
#include "support/RatioReporter.h"

namespace {

// Forty objects of each of five kinds: texts, rectangles, lines, gradient
// fills and borders, on an automatic background.
std::string WriteTwoHundredObjectSkin() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tb-bench-skin";
  std::filesystem::create_directories(folder);
  std::ofstream ini(folder / "Config.INI");
  ini << "[General]\nBackgroundWidth=400\nBackgroundHeight=200\n[Objects]\n"
         "NumTexts=40\nNumRectangles=40\nNumLines=40\nNumGradientFills=40\nNumBorders=40\n";
  for (int i = 1; i <= 40; ++i) {
    ini << "[Text " << i << "]\nText=<Name> " << i << "\nLeft=" << i << "\nTop=" << i
        << "\nWidth=200\nHeight=20\nFontName=DejaVu Sans\nFontSize=9\nForegroundColor=#F0F0F0\n";
    ini << "[Rectangle " << i << "]\nLeft=" << i << "\nTop=" << i << "\nWidth=50\nHeight=30\npenColor=Red\n";
    ini << "[Line " << i << "]\nLeft=" << i << "\nTop=5\nRight=300\nBottom=" << i << "\npenStyle=PS_DOT\n";
    ini << "[GradientFill " << i << "]\nLeft=" << i << "\nTop=0\nWidth=10\nHeight=10\nDirection=h\n";
    ini << "[Border " << i << "]\nLeft=" << i << "\nTop=100\nWidth=20\nHeight=20\n";
  }
  return (folder / "Config.INI").string();
}

struct Host {
  explicit Host(const char* library = TB_SOURCE_DIR "/examples/library.ini") : host(hostsim::ReadLibrary(library)) {
    desktop::Reset();
    tb::AttachHost(tb::HostAutomation::Query(host.Root().Get()));
  }
  ~Host() { tb::DetachHost(); }
  hostsim::Host host;
};

// A skin seen for the first time: the file is read and parsed.
void BM_LoadFirst(benchmark::State& state) {
  const std::string path = WriteTwoHundredObjectSkin();
  for (auto _ : state) {
    tb::ProfileCache::Reset();
    tb::CSkinConfig config;
    benchmark::DoNotOptimize(config.Load(path, false));
  }
}
BENCHMARK(BM_LoadFirst)->Unit(benchmark::kMicrosecond);

// A fresh configuration of a skin file parsed before (a skin chosen again).
void BM_LoadFirstParsed(benchmark::State& state) {
  const std::string path = WriteTwoHundredObjectSkin();
  for (auto _ : state) {
    tb::CSkinConfig config;
    benchmark::DoNotOptimize(config.Load(path, false));
  }
}
BENCHMARK(BM_LoadFirstParsed)->Unit(benchmark::kMicrosecond);

void BM_LoadUnchanged(benchmark::State& state) {
  const std::string path = WriteTwoHundredObjectSkin();
  tb::CSkinConfig config;
  config.Load(path, false);
  for (auto _ : state) benchmark::DoNotOptimize(config.Load(path, false));
}
BENCHMARK(BM_LoadUnchanged)->Unit(benchmark::kMicrosecond);

void RenderSkin(benchmark::State& state, const std::string& ini, const char* library) {
  const Host host(library);
  tb::CSkinConfig config;
  if (!config.Load(ini, false)) {
    state.SkipWithError("the skin does not load");
    return;
  }
  const tb::CMJTracks tracks = tb::CurrentTracks();
  const tb::HostPlayback playback = tb::Playback();
  const tb::HostMixer mixer = tb::Mixer();
  for (auto _ : state) {
    config.Render(desktop::kNoWindow, tracks, playback, mixer);
    benchmark::DoNotOptimize(config.RenderedPicture);
  }
}

void RenderBundledSkin(benchmark::State& state, const char* skin) {
  RenderSkin(state, std::string(TB_SOURCE_DIR "/skins/") + skin + "/Config.INI",
             TB_SOURCE_DIR "/examples/library.ini");
}

void BM_RenderAdaptive(benchmark::State& state) { RenderBundledSkin(state, "Adaptive"); }
BENCHMARK(BM_RenderAdaptive)->Unit(benchmark::kMicrosecond);

void BM_RenderGlass(benchmark::State& state) { RenderBundledSkin(state, "Glass"); }
BENCHMARK(BM_RenderGlass)->Unit(benchmark::kMicrosecond);

// The reference popup (bench/skins/Reference) through CSkinConfig::Render.
void BM_RenderReference(benchmark::State& state) {
  RenderSkin(state, TB_SOURCE_DIR "/bench/skins/Reference/Config.INI",
             TB_SOURCE_DIR "/bench/skins/Reference/library.ini");
}
BENCHMARK(BM_RenderReference)->Unit(benchmark::kMicrosecond);

// cairo drawing the same scene, then the picture copied out of its surface,
// as a program hands a finished picture on.
void BM_CairoReference(benchmark::State& state) {
  const scene::Scene s = scene::MakeScene();
  const CairoScene theirs(s);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scene::kWidth, scene::kHeight);
  const auto bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(target)) * scene::kHeight;
  for (auto _ : state) {
    theirs.Draw(target);
    cairo_surface_flush(target);
    const unsigned char* data = cairo_image_surface_get_data(target);
    std::vector<unsigned char> picture(data, data + bytes);
    benchmark::DoNotOptimize(picture.data());
    benchmark::ClobberMemory();
  }
  cairo_surface_destroy(target);
}
BENCHMARK(BM_CairoReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, {{"reference popup, ours / cairo", "BM_RenderReference", "BM_CairoReference"}});
}
