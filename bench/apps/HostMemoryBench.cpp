// The resident memory of tunebeacon-host while the plug-in shows its popups
// with the default skin "Adaptive": the example library played through at
// full speed with the example settings, once as the plug-in runs in a player
// and once writing a frame of the 1920x1080 screen at each popup change,
// which composes the screen and encodes it as PNG. Reports the peak resident
// set of the host process (which holds the plug-in) and the real time of the
// whole run; and once on an X display.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/IsolatedHome.h"
#include "support/TempDir.h"
#include "support/XServer.h"

extern char** environ;

namespace {

// Runs the host with args and returns its peak resident set in kilobytes,
// or -1 when it did not end well.
long RunHost(std::vector<std::string> args) {
  std::string program = TB_HOST_PATH;
  std::vector<char*> argv{program.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  long peak = -1;
  if (posix_spawn(&pid, TB_HOST_PATH, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      peak = usage.ru_maxrss;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return peak;
}

// Registers the plug-in in a home of its own and runs the host once per
// iteration with the example library and settings and the extra arguments;
// reports the host's peak resident set.
void MeasureHost(benchmark::State& state, const std::vector<std::string>& extra) {
  testsupport::IsolatedHome home;
  const testsupport::TempDir dir;
  home.Set("TUNEBEACON_REGISTRY", (dir.Path() / "registry.ini").string());
  if (RunHost({"--register", TB_PLUGIN_PATH}) < 0) {
    state.SkipWithError("the plug-in could not be registered");
    return;
  }
  std::vector<std::string> args = {"--library", TB_SOURCE_DIR "/examples/library.ini", "--settings",
                                   TB_SOURCE_DIR "/examples/Settings.INI"};
  for (const std::string& a : extra) args.push_back(a == "FRAMES" ? (dir.Path() / "frames").string() : a);
  long peak = 0;
  for (auto _ : state) {
    peak = RunHost(args);
    if (peak < 0) {
      state.SkipWithError("tunebeacon-host failed");
      return;
    }
  }
  state.counters["peak_rss_kB"] = benchmark::Counter(static_cast<double>(peak));
}

void BM_HostShowingAdaptive(benchmark::State& state) {
  std::vector<std::string> extra = {"--speed", "max"};
  if (state.range(0) != 0) extra.insert(extra.end(), {"--frames", "FRAMES"});
  MeasureHost(state, extra);
}
BENCHMARK(BM_HostShowingAdaptive)
    ->ArgName("frames")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same on an X display (a private Xvfb) in real time for five seconds:
// the first popup is put on the server and shown.
void BM_HostShowingAdaptiveOnX11(benchmark::State& state) {
  const testsupport::XServer server;
  MeasureHost(state, {"--display", server.Display(), "--seconds", "5"});
}
BENCHMARK(BM_HostShowingAdaptiveOnX11)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
