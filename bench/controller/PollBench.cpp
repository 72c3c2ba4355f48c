// One run of the poll when nothing changed: the track shown at start-up is
// still playing and its popup has gone. Reports the host calls one run makes
// next to its time; once with every publisher off (the defaults) and once
// with every one on, two messenger windows open, which must cost no more
// host calls, send nothing and touch neither the registry store nor the
// track log.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include "PluginRun.h"
#include "controller/Monitor.h"
#include "platform/desktop/Message.h"
#include "platform/registry/Registry.h"

namespace {

// Every publisher and its log, cover and script; the paste hotkeys and the
// media keys are set up too.
std::string AllPublishers(const std::string& folder) {
  return "[General]\nEnableMediaCentreMultiMediaKeys=True\nEnableLogging=True\n"
         "[Logging]\nSaveWMPMetadata=True\nMSNSupport=True\nLiveMessengerSupport=True\nFilename=" +
         folder + "/played.txt\nTokens=<Artist> - <Name>\nScript=/bin/true\nThumbnail=Cover\n"
         "[Cover]\nType=2\n[Paste]\nNumPastes=1\n[Paste 1]\nHotkey=ctrl+alt+p\nTokens=<Name>\n";
}

long long ModifiedNs(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

void PollWithoutChange(benchmark::State& state, bool publishers) {
  hostsim::Library music;
  music.state = 2;
  for (int i = 0; i < 3; ++i) {
    hostsim::Track t;
    t.filename = "/music/" + std::to_string(i) + ".mp3";
    t.duration = 3600;
    music.tracks.push_back(t);
  }
  music.playlistPosition = 1;
  const testsupport::TempDir files;
  PluginRun run(music, publishers ? AllPublishers(files.Path().string()) : "");
  desktop::SimBackend& sim = *desktop::Desktop::Instance().Simulated();
  if (publishers) {
    for (int i = 0; i < 2; ++i) {
      desktop::CreateParams messenger;
      messenger.className = "MsnMsgrUIManager";
      desktop::CreateWindowEx(messenger);
    }
  }
  hostsim::Host& host = run.Host();
  desktop::RunFor(30000);  // the change popup comes and goes

  const desktop::HWND window = run.ControlWindow();
  const std::string store = registry::StorePath().string();
  const std::string log = (files.Path() / "played.txt").string();
  const long long storeBefore = ModifiedNs(store);
  const long long logBefore = ModifiedNs(log);
  const size_t sentBefore = sim.CopyData().size();
  int64_t calls = 0;
  for (auto _ : state) {
    const int before = host.TotalCalls();
    tb::PollTimerProc(window, 0, tb::kPollTimerId, 0);
    calls += host.TotalCalls() - before;
  }
  state.counters["host_calls_per_run"] =
      benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations()));
  state.counters["messages_sent"] = benchmark::Counter(static_cast<double>(sim.CopyData().size() - sentBefore));
  state.counters["store_or_log_touched"] =
      benchmark::Counter(ModifiedNs(store) != storeBefore || ModifiedNs(log) != logBefore ? 1 : 0);
}

void BM_PollWithoutChange(benchmark::State& state) { PollWithoutChange(state, false); }
BENCHMARK(BM_PollWithoutChange)->Unit(benchmark::kMicrosecond);

void BM_PollWithoutChangeAllPublishers(benchmark::State& state) { PollWithoutChange(state, true); }
BENCHMARK(BM_PollWithoutChangeAllPublishers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
