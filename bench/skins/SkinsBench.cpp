// Load of a skin with 200 objects (first load and the unforced reload that
// only checks the file time) and Render of the bundled "Adaptive" skin for
// the example library's first track.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/HostAccess.h"
#include "hostsim/Host.h"
#include "hostsim/Library.h"
#include "platform/desktop/Desktop.h"
#include "skins/CSkinConfig.h"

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
  Host() : host(hostsim::ReadLibrary(TB_SOURCE_DIR "/examples/library.ini")) {
    desktop::Reset();
    tb::AttachHost(tb::HostAutomation::Query(host.Root().Get()));
  }
  ~Host() { tb::DetachHost(); }
  hostsim::Host host;
};

void BM_LoadFirst(benchmark::State& state) {
  const std::string path = WriteTwoHundredObjectSkin();
  for (auto _ : state) {
    tb::CSkinConfig config;
    benchmark::DoNotOptimize(config.Load(path, false));
  }
}
BENCHMARK(BM_LoadFirst)->Unit(benchmark::kMicrosecond);

void BM_LoadUnchanged(benchmark::State& state) {
  const std::string path = WriteTwoHundredObjectSkin();
  tb::CSkinConfig config;
  config.Load(path, false);
  for (auto _ : state) benchmark::DoNotOptimize(config.Load(path, false));
}
BENCHMARK(BM_LoadUnchanged)->Unit(benchmark::kMicrosecond);

void RenderSkin(benchmark::State& state, const char* skin) {
  const Host host;
  tb::CSkinConfig config;
  if (!config.Load(std::string(TB_SOURCE_DIR "/skins/") + skin + "/Config.INI", false)) {
    state.SkipWithError("the skin does not load");
    return;
  }
  const tb::CMJTracks tracks = tb::CurrentTracks();
  const tb::HostPlayback playback = tb::Playback();
  const tb::HostMixer mixer = tb::Mixer();
  for (auto _ : state) config.Render(desktop::kNoWindow, tracks, playback, mixer);
}

void BM_RenderAdaptive(benchmark::State& state) { RenderSkin(state, "Adaptive"); }
BENCHMARK(BM_RenderAdaptive)->Unit(benchmark::kMicrosecond);

void BM_RenderGlass(benchmark::State& state) { RenderSkin(state, "Glass"); }
BENCHMARK(BM_RenderGlass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
