// The popup's road from the poll to the screen with the default skin
// "Adaptive" and the example library:
// - BM_FirstPopup: the first track change after start-up (and after the
//   idle tick that follows it), from the poll run that sees it to the
//   popup's first paint, in CPU time. It must be the
//   first thing the process draws, so it runs once per process; run the
//   program repeatedly (--benchmark_filter=FirstPopup) for a median.
// - BM_LaterPopup: the same for each later track change.
// - BM_RefreshPopup: the round trip of a refresh of the shown popup (render,
//   set the picture, paint), which is what a hover that changes an object's
//   state costs; with the host calls one refresh makes.
#include <benchmark/benchmark.h>

#include <ctime>

#include "PluginRun.h"
#include "controller/DisplayTrack.h"
#include "controller/Holders.h"
#include "controller/Monitor.h"
#include "hostsim/Library.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Timer.h"
#include "popup/CPopup.h"

namespace {

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds from the poll run until the popup first draws itself.
double PollToFirstPaint(PluginRun& run) {
  desktop::SimBackend& sim = *desktop::Desktop::Instance().Simulated();
  double painted = 0;
  const double start = ThreadCpuSeconds();
  sim.OnWindowEvent([&](const desktop::WindowEvent& event) {
    if (painted == 0 && event.kind == desktop::WindowEventKind::Painted && event.hwnd == tb::GetPopup()->Hwnd()) {
      painted = ThreadCpuSeconds();
    }
  });
  tb::PollTimerProc(run.ControlWindow(), 0, tb::kPollTimerId, 0);
  desktop::PumpPending();
  sim.OnWindowEvent(nullptr);
  return painted == 0 ? 0 : painted - start;
}

hostsim::Library ExampleMusic() { return hostsim::ReadLibrary(TB_SOURCE_DIR "/examples/library.ini"); }

void BM_FirstPopup(benchmark::State& state) {
  PluginRun run(ExampleMusic());
  // The loop is idle before the poll's first interval has passed: the
  // start-up's idle tick warms the fonts up then.
  desktop::RunFor(desktop::kMinimumTimerPeriod);
  for (auto _ : state) {
    const double seconds = PollToFirstPaint(run);
    if (seconds == 0) {
      state.SkipWithError("the popup did not paint");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_FirstPopup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaterPopup(benchmark::State& state) {
  PluginRun run(ExampleMusic());
  PollToFirstPaint(run);
  for (auto _ : state) {
    state.PauseTiming();
    desktop::RunFor(20000);  // the popup comes in, stays and goes
    run.Host().Advance(std::chrono::milliseconds(*run.Host().TimeToTrackEnd()));
    if (run.Host().GetLibrary().playlistPosition < 0) run.Host().GetLibrary().playlistPosition = 0;
    state.ResumeTiming();
    state.SetIterationTime(PollToFirstPaint(run));
  }
}
BENCHMARK(BM_LaterPopup)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RefreshPopup(benchmark::State& state) {
  PluginRun run(ExampleMusic());
  PollToFirstPaint(run);
  desktop::PumpPending();
  if (!tb::GetPopup()->IsVisible()) {
    state.SkipWithError("the popup is not shown");
    return;
  }
  const int before = run.Host().TotalCalls();
  for (auto _ : state) tb::RefreshPopup();
  state.counters["host_calls"] = benchmark::Counter(static_cast<double>(run.Host().TotalCalls() - before),
                                                    benchmark::Counter::kAvgIterations);
  state.counters["refreshes"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RefreshPopup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
