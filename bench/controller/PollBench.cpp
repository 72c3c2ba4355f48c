// One run of the poll when nothing changed: the track shown at start-up is
// still playing and its popup has gone. Reports the host calls one run makes
// next to its time.
#include <benchmark/benchmark.h>

#include "controller/ControllerState.h"
#include "controller/Monitor.h"
#include "controller/StartUp.h"
#include "host/HostAccess.h"
#include "host/HostState.h"
#include "hostsim/Host.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Window.h"
#include "plugin/PluginState.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "support/IsolatedHome.h"

namespace {

void BM_PollWithoutChange(benchmark::State& state) {
  const testsupport::IsolatedHome home;
  desktop::Reset();
  tb::PluginState::Reset();
  tb::ControllerState::Reset();
  tb::HostState::Reset();
  tb::ResetSettings();
  tb::ResetSettingsFile();
  desktop::CreateParams params;
  params.className = "Control";
  tb::Plugin().controlWindow = desktop::CreateWindowEx(params);
  tb::Plugin().moduleFolder = TB_BUILD_LIBRARY_DIR "/";

  hostsim::Library music;
  music.state = 2;
  for (int i = 0; i < 3; ++i) {
    hostsim::Track t;
    t.filename = "/music/" + std::to_string(i) + ".mp3";
    t.duration = 3600;
    music.tracks.push_back(t);
  }
  music.playlistPosition = 1;
  hostsim::Host host(music);
  tb::StartUp(tb::HostAutomation::Query(host.Root().Get()));
  desktop::RunFor(30000);  // the change popup comes and goes

  const desktop::HWND window = tb::Plugin().controlWindow;
  int64_t calls = 0;
  for (auto _ : state) {
    const int before = host.TotalCalls();
    tb::PollTimerProc(window, 0, tb::kPollTimerId, 0);
    calls += host.TotalCalls() - before;
  }
  state.counters["host_calls_per_run"] =
      benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations()));
  tb::ShutDown();
}
BENCHMARK(BM_PollWithoutChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
