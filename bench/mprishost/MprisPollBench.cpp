// One run of the poll when nothing changed (the track shown at start-up is
// paused and its popup has gone), through the MPRIS host against the tests'
// fake player on a private bus, beside the same run through the substitute
// host. Reports the host calls one run makes and the round trips to the
// player among them, next to its time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

#include "controller/Monitor.h"
#include "controller/PluginRun.h"
#include "mprishost/Host.h"
#include "platform/desktop/Message.h"
#include "support/Mpris.h"
#include "support/TempDir.h"

namespace {

constexpr int kTrackSeconds = 3600;

void PollRuns(benchmark::State& state, PluginRun& run, const std::function<int()>& totalCalls,
              const std::function<std::int64_t()>& roundTrips) {
  desktop::RunFor(30000);  // the change popup comes and goes
  const desktop::HWND window = run.ControlWindow();
  std::int64_t calls = 0;
  std::int64_t trips = 0;
  for (auto _ : state) {
    const int before = totalCalls();
    const std::int64_t tripsBefore = roundTrips();
    tb::PollTimerProc(window, 0, tb::kPollTimerId, 0);
    calls += totalCalls() - before;
    trips += roundTrips() - tripsBefore;
  }
  const auto perRun = [&](std::int64_t total) {
    return benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations()));
  };
  state.counters["host_calls_per_run"] = perRun(calls);
  state.counters["round_trips_per_run"] = perRun(trips);
}

void BM_SubstitutePollWithoutChange(benchmark::State& state) {
  hostsim::Library music;
  music.state = 1;
  hostsim::Track track;
  track.filename = "/music/one.flac";
  track.name = "One";
  track.duration = kTrackSeconds;
  music.tracks.push_back(track);
  PluginRun run(music);
  PollRuns(state, run, [&run] { return run.Host().TotalCalls(); }, [] { return std::int64_t{0}; });
}
BENCHMARK(BM_SubstitutePollWithoutChange)->Unit(benchmark::kMicrosecond);

void BM_MprisPollWithoutChange(benchmark::State& state) {
  setenv("TB_SOURCE_DIR", TB_SOURCE_DIR, 0);
  testsupport::SessionBus bus;
  testsupport::FakePlayer player(bus, "bench");
  player.Track({{"mpris:trackid", {{"type", "o"}, {"value", "/org/tb/track/1"}}},
                {"xesam:title", "One"},
                {"xesam:url", "file:///music/one.flac"},
                {"mpris:length", std::int64_t{kTrackSeconds} * 1000000}});
  player.Status("Paused");
  testsupport::TempDir art;
  mprishost::Options options;
  options.player = "bench";
  options.busAddress = bus.Address();
  options.artFolder = art.Path();
  mprishost::Host host(std::move(options));
  PluginRun run(host.Root());
  PollRuns(state, run, [&host] { return host.State().TotalCalls(); }, [&host] { return host.State().RoundTrips(); });
}
BENCHMARK(BM_MprisPollWithoutChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
