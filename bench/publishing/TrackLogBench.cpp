// One entry of the track log: MaxEntries 50 on a log of 50 lines (the usual
// case: 49 old lines copied), and MaxEntries 0 on a log of 10 MB (every old
// line copied as a stream). The log is rewritten beside itself and renamed
// over itself each time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

#include "host/HostAccess.h"
#include "host/HostState.h"
#include "hostsim/Host.h"
#include "platform/desktop/Desktop.h"
#include "publishing/TrackLog.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

namespace {

const std::string kOldLine = "20240305\t090703\tHarbour Lights - Morning Ferry [Low Tide]\n";

void LogOnce(benchmark::State& state, int maxEntries, size_t oldLines) {
  desktop::Reset();
  tb::HostState::Reset();
  tb::ResetSettings();
  hostsim::Library music;
  music.state = 2;
  hostsim::Track track;
  track.filename = "/music/a.mp3";
  track.artist = "Harbour Lights";
  track.name = "Morning Ferry";
  music.tracks.push_back(track);
  hostsim::Host host(music);
  tb::AttachHost(tb::HostAutomation::Query(host.Root().Get()));

  const testsupport::TempDir dir;
  const std::string log = (dir.Path() / "played.txt").string();
  {
    std::ofstream out(log, std::ios::binary);
    for (size_t i = 0; i < oldLines; ++i) out << kOldLine;
  }
  tb::Settings& s = tb::TheSettings();
  s.EnableLogging = true;
  s.Filename = log;
  s.Tokens = "<Artist> - <Name>";
  s.MaxEntries = maxEntries;
  const tb::CMJTracks tracks = tb::CurrentTracks();
  for (auto _ : state) tb::LogTrack(tracks, false);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_kb"] = benchmark::Counter(static_cast<double>(usage.ru_maxrss));
  tb::DetachHost();
}

void BM_LogTrack50Of50(benchmark::State& state) { LogOnce(state, 50, 50); }
BENCHMARK(BM_LogTrack50Of50)->Unit(benchmark::kMicrosecond);

void BM_LogTrackAllOf10MB(benchmark::State& state) { LogOnce(state, 0, 10 * 1024 * 1024 / kOldLine.size()); }
BENCHMARK(BM_LogTrackAllOf10MB)->Unit(benchmark::kMillisecond);

}  // namespace
