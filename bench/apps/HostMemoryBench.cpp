// The resident memory of tunebeacon-host while the plug-in shows its popups
// with the default skin "Adaptive": the example library played through at
// full speed with the example settings, once as the plug-in runs in a player
// and once writing a frame of the 1920x1080 screen at each popup change,
// which composes the screen and encodes it as PNG. Reports the peak resident
// set of the host process (which holds the plug-in) and the real time of the
// whole run.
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

void BM_HostShowingAdaptive(benchmark::State& state) {
  testsupport::IsolatedHome home;
  const testsupport::TempDir dir;
  home.Set("TUNEBEACON_REGISTRY", (dir.Path() / "registry.ini").string());
  if (RunHost({"--register", TB_PLUGIN_PATH}) < 0) {
    state.SkipWithError("the plug-in could not be registered");
    return;
  }
  std::vector<std::string> args = {"--library",  TB_SOURCE_DIR "/examples/library.ini",
                                   "--settings", TB_SOURCE_DIR "/examples/Settings.INI",
                                   "--speed",    "max"};
  if (state.range(0) != 0) {
    args.push_back("--frames");
    args.push_back((dir.Path() / "frames").string());
  }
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
BENCHMARK(BM_HostShowingAdaptive)
    ->ArgName("frames")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
