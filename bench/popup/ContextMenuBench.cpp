// What a right click costs before the menu shows: the skins folder listed
// afresh (200 skin folders), the menu built with 100 FTP sites, and the
// menu recorded as the simulated desktop's record writes it (its text).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/Menu.h"
#include "popup/ContextMenu.h"
#include "settings/Settings.h"
#include "settings/SkinChoice.h"
#include "support/TempDir.h"

namespace {

void BM_ContextMenu200Skins100Sites(benchmark::State& state) {
  const testsupport::TempDir dir;
  for (int i = 0; i < 200; ++i) {
    const std::filesystem::path skin = dir.Path() / ("Skin " + std::to_string(i));
    std::filesystem::create_directories(skin);
    std::ofstream(skin / "Config.INI") << "[General]\n";
  }
  tb::TheSettings().Path = dir.Path().string() + "/";
  tb::ContextMenuFacts facts;
  facts.currentSkin = "skin 120";
  for (int i = 0; i < 100; ++i) facts.sites.push_back("ftp" + std::to_string(i) + ".example");
  for (auto _ : state) {
    tb::EnumerateSkins(facts.skins);
    const desktop::Menu menu = tb::BuildContextMenu(facts);
    benchmark::DoNotOptimize(desktop::MenuText(menu));
  }
  state.counters["skins"] = static_cast<double>(facts.skins.size());
}
BENCHMARK(BM_ContextMenu200Skins100Sites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
