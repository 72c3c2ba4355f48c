// The mouse over the shown popup of the default skin "Adaptive", with the
// plug-in's real control window between the popup and the controller:
// - BM_MoveOverButton: one mouse move over the next button, the whole round
//   trip: the desktop's messages, the popup's PopupEvent to the controller,
//   ObjectAt, RefreshPopup (render, picture, paint). The moves alternate
//   between two points of the button, so each one is passed on. Counters:
//   moves a second, host calls and paints per move.
// - BM_MoveOverStars: the same over the rating's stars.
// - BM_MoveOverBackground: the same over the bare background, which draws
//   nothing and asks the host nothing.
// - BM_ObjectAt: ObjectAt over 200 overlapping hot spots whose pictures are
//   transparent under the point, so each is alpha-tested and none is found.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "controller/ControllerState.h"
#include "controller/Holders.h"
#include "controller/StartUp.h"
#include "host/HostAccess.h"
#include "host/HostState.h"
#include "hostsim/Host.h"
#include "hostsim/Library.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Window.h"
#include "platform/imaging/Codec.h"
#include "plugin/PluginState.h"
#include "popup/CPopup.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "shell/ControlWindow.h"
#include "shell/ControllerActions.h"
#include "skins/CSkinConfig.h"
#include "skins/SkinGlobals.h"
#include "support/IsolatedHome.h"
#include "support/TempDir.h"

namespace {

// The plug-in with its control window in a host window, the example library
// playing, and the first popup shown and waiting for the mouse.
class ShownPopup {
 public:
  ShownPopup() {
    sim_ = &desktop::Reset();
    tb::PluginState::Reset();
    tb::ControllerState::Reset();
    tb::HostState::Reset();
    tb::ResetSettings();
    tb::ResetSettingsFile();
    tb::ResetSkinGlobals();
    tb::CPopup::ResetLastMousePosition();
    desktop::CreateParams frame;
    frame.className = "MJFrame";
    hostWindow_ = desktop::CreateWindowEx(frame);
    control_ = std::make_unique<tb::ControlWindow>(actions_);
    control_->Create(hostWindow_, {0, 0, 400, 40});
    tb::Plugin().moduleFolder = TB_BUILD_LIBRARY_DIR "/";
    host_.emplace(hostsim::ReadLibrary(TB_SOURCE_DIR "/examples/library.ini"));
    tb::StartUp(tb::HostAutomation::Query(host_->Root().Get()));
    desktop::RunFor(2000);
  }
  ~ShownPopup() {
    tb::ShutDown();
    control_.reset();
  }
  ShownPopup(const ShownPopup&) = delete;
  ShownPopup& operator=(const ShownPopup&) = delete;

  bool Shown() const { return tb::GetPopup()->IsVisible(); }
  hostsim::Host& Host() { return *host_; }

  // Moves the pointer to a client point of the popup and lets the desktop
  // handle what follows.
  void MoveTo(gfx::Point client) {
    const gfx::Rect r = desktop::GetWindowRect(tb::GetPopup()->Hwnd());
    sim_->MoveMouse({r.left + client.x, r.top + client.y});
    desktop::PumpPending();
  }

  int Paints() const { return paints_; }
  void CountPaints() {
    sim_->OnWindowEvent([this](const desktop::WindowEvent& e) {
      if (e.kind == desktop::WindowEventKind::Painted && e.hwnd == tb::GetPopup()->Hwnd()) ++paints_;
    });
  }

 private:
  testsupport::IsolatedHome home_;
  desktop::SimBackend* sim_ = nullptr;
  desktop::HWND hostWindow_ = desktop::kNoWindow;
  tb::ControllerActions actions_;
  std::unique_ptr<tb::ControlWindow> control_;
  std::optional<hostsim::Host> host_;
  int paints_ = 0;
};

// Moves back and forth between two client points for each iteration.
void Moves(benchmark::State& state, gfx::Point a, gfx::Point b) {
  ShownPopup popup;
  if (!popup.Shown()) {
    state.SkipWithError("the popup is not shown");
    return;
  }
  popup.MoveTo(a);
  popup.CountPaints();
  const int calls = popup.Host().TotalCalls();
  bool there = false;
  for (auto _ : state) {
    popup.MoveTo(there ? a : b);
    there = !there;
  }
  const auto perMove = [&state](int count) {
    return benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
  };
  state.counters["moves"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["host_calls"] = perMove(popup.Host().TotalCalls() - calls);
  state.counters["paints"] = perMove(popup.Paints());
}

// Two points of the next button (its disc) and two of the bare background
// below the art.
void BM_MoveOverButton(benchmark::State& state) { Moves(state, {332, 78}, {333, 79}); }
BENCHMARK(BM_MoveOverButton)->Unit(benchmark::kMicrosecond);

// Two points of the third star of the rating: the highlighted star stays.
void BM_MoveOverStars(benchmark::State& state) { Moves(state, {132, 80}, {133, 80}); }
BENCHMARK(BM_MoveOverStars)->Unit(benchmark::kMicrosecond);

void BM_MoveOverBackground(benchmark::State& state) { Moves(state, {40, 112}, {41, 113}); }
BENCHMARK(BM_MoveOverBackground)->Unit(benchmark::kMicrosecond);

void BM_ObjectAt(benchmark::State& state) {
  constexpr int kButtons = 200;
  testsupport::TempDir dir;
  // A 32 x 32 button whose left half is transparent.
  imaging::Image button;
  button.Create(32, 32);
  button.AlphaCreate();
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      button.SetPixel(x, y, 0x3366CC);
      button.SetAlpha(x, y, x < 16 ? 0 : 255);
    }
  }
  imaging::Save(button, (dir.Path() / "button.png").string(), imaging::ImageFormat::kPng);
  std::ofstream ini(dir.Path() / "Config.INI");
  ini << "[General]\nBackgroundWidth=300\nBackgroundHeight=100\n[Objects]\nNumHotSpots=" << kButtons << "\n";
  for (int i = 1; i <= kButtons; ++i) {
    ini << "[HotSpot " << i << "]\nAction=playback.next\nNormalImage=.\\button.png\nLeft=" << (i % 8) << "\nTop="
        << (i % 5) << "\n";
  }
  ini.close();
  desktop::Reset();
  tb::ResetSkinGlobals();
  tb::CSkinConfig config;
  if (!config.Load((dir.Path() / "Config.INI").string(), true)) {
    state.SkipWithError("the skin did not load");
    return;
  }
  // Inside every box, over every transparent half.
  for (auto _ : state) benchmark::DoNotOptimize(config.ObjectAt({10, 10}));
  state.counters["lookups"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ObjectAt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
