// One run of the poll when nothing changed: the track shown at start-up is
// still playing and its popup has gone. Reports the host calls one run makes
// next to its time.
#include <benchmark/benchmark.h>

#include "PluginRun.h"
#include "controller/Monitor.h"
#include "platform/desktop/Message.h"

namespace {

void BM_PollWithoutChange(benchmark::State& state) {
  hostsim::Library music;
  music.state = 2;
  for (int i = 0; i < 3; ++i) {
    hostsim::Track t;
    t.filename = "/music/" + std::to_string(i) + ".mp3";
    t.duration = 3600;
    music.tracks.push_back(t);
  }
  music.playlistPosition = 1;
  PluginRun run(music);
  hostsim::Host& host = run.Host();
  desktop::RunFor(30000);  // the change popup comes and goes

  const desktop::HWND window = run.ControlWindow();
  int64_t calls = 0;
  for (auto _ : state) {
    const int before = host.TotalCalls();
    tb::PollTimerProc(window, 0, tb::kPollTimerId, 0);
    calls += host.TotalCalls() - before;
  }
  state.counters["host_calls_per_run"] =
      benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PollWithoutChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
