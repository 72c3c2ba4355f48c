#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The console table, then one line per pair of benchmarks of the same run:
// the first one's real time per iteration divided by the second's. A pair
// names the benchmarks by prefix, so arguments and suffixes do not matter;
// a pair with a benchmark that did not run is left out. With repetitions the
// ratio is that of the medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Pair {
    std::string label;
    std::string ours;
    std::string peer;
  };

  explicit RatioReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Iteration) {
        seconds_.try_emplace(run.run_name.str(), run.GetAdjustedRealTime());
      } else if (run.aggregate_name == "median") {
        seconds_[run.run_name.str()] = run.GetAdjustedRealTime();
      }
    }
  }

  void PrintRatios() const {
    for (const Pair& pair : pairs_) {
      const auto ours = FindPrefix(pair.ours);
      const auto peer = FindPrefix(pair.peer);
      if (ours == seconds_.end() || peer == seconds_.end()) continue;
      std::printf("%s = %.2f\n", pair.label.c_str(), ours->second / peer->second);
    }
  }

 private:
  std::map<std::string, double>::const_iterator FindPrefix(const std::string& prefix) const {
    const auto it = seconds_.lower_bound(prefix);
    return it != seconds_.end() && it->first.compare(0, prefix.size(), prefix) == 0 ? it : seconds_.end();
  }

  std::vector<Pair> pairs_;
  std::map<std::string, double> seconds_;
};

// main() for a benchmark program that prints ratios after its table.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioReporter::Pair> pairs) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
