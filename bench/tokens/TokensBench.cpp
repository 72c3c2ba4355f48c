// Token expansion is on the path of every render. These benchmarks expand
// two typical templates against the substitute host and report, next to the
// time, how many host calls one expansion makes ("host_calls").

#include <benchmark/benchmark.h>

#include <string>

#include "host/HostAccess.h"
#include "host/HostState.h"
#include "hostsim/Host.h"
#include "platform/desktop/Desktop.h"
#include "tokens/ExpandTokens.h"
#include "tokens/FieldNameSet.h"

namespace {

// The default messenger template.
constexpr const char* kMessengerTemplate =
    "<Name> - <Album>  [Time: <Duration> | <Bitrate> kbps <Type> | <FileSize>]";

// A skin text with 20 tokens of every kind.
constexpr const char* kSkinText =
    "<Artist>\\n<Name>\\n<Album> (<Year>)\\n<Genre> | <Bitrate> kbps | <Type>\\n"
    "Track <NumberEx> of <Playlist.Total> (<Playlist.Offset>) | <Rating>\\n"
    "<Playback.Position> / <Playback.Duration>\\n"
    "<\"Composer\"> | <\"previous.Name\"> | <\"next.Name\">\\n"
    "<Custom1> <FileSize> <red><Application.Name>";

hostsim::Library BenchLibrary() {
  hostsim::Library library;
  library.fieldNames = hostsim::StandardFieldNames();
  library.fieldNames.push_back("Composer");
  library.state = 2;
  library.positionMs = 61'000;
  library.bitrate = 0;
  library.playlistPosition = 1;
  for (int n = 1; n <= 3; ++n) {
    hostsim::Track t;
    t.filename = "/music/Some Artist/Some Album/0" + std::to_string(n) + " A Song.mp3";
    t.artist = "Some Artist";
    t.album = "Some Album";
    t.name = "A Song Title " + std::to_string(n);
    t.duration = 245;
    t.genre = "Rock";
    t.year = 1999;
    t.bitrate = 192;
    t.number = n;
    t.type = "mp3";
    t.rating = 4;
    t.fileSize = "5.6 MB";
    t.fields = {{"Composer", "Somebody"}};
    library.tracks.push_back(t);
  }
  return library;
}

void ExpandAgainstHost(benchmark::State& state, const char* templ) {
  desktop::Reset();
  tb::HostState::Reset();
  tb::FieldNameSet::Reset();
  hostsim::Host host(BenchLibrary());
  tb::AttachHost(tb::HostAutomation::Query(host.Root().Get()));
  const tb::CMJTracks tracks = tb::CurrentTracks();
  const tb::HostPlayback playback = tb::Playback();
  const tb::ApplicationTokens applicationTokens = tb::MakeApplicationTokens(tb::AttachedHostVersion());
  std::string output;
  // The first expansion reads the field names; the figures are for the
  // expansions after it, as on every render but the first.
  tb::ExpandTokens(tracks, templ, applicationTokens, output, playback);
  host.ClearCalls();
  for (auto _ : state) {
    tb::ExpandTokens(tracks, templ, applicationTokens, output, playback);
    benchmark::DoNotOptimize(output);
  }
  state.counters["host_calls"] = benchmark::Counter(static_cast<double>(host.TotalCalls()),
                                                    benchmark::Counter::kAvgIterations);
  tb::HostState::Reset();
}

void BM_MessengerTemplate(benchmark::State& state) { ExpandAgainstHost(state, kMessengerTemplate); }
void BM_SkinText20Tokens(benchmark::State& state) { ExpandAgainstHost(state, kSkinText); }

BENCHMARK(BM_MessengerTemplate);
BENCHMARK(BM_SkinText20Tokens);

}  // namespace

BENCHMARK_MAIN();
