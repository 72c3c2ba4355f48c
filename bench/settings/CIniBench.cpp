// Reads every key of a 2,000-key INI file once, the way a large skin is
// loaded: with and without holding one snapshot of the file.
#include <benchmark/benchmark.h>
#include <sys/time.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/CIni.h"
#include "settings/ProfileFile.h"

namespace {

constexpr int kSections = 100;
constexpr int kKeysPerSection = 20;

class IniFile {
 public:
  IniFile() {
    path_ = (std::filesystem::temp_directory_path() / ("tb-bench-" + std::to_string(getpid()) + ".ini")).string();
    std::ofstream out(path_);
    for (int s = 0; s < kSections; ++s) {
      out << "[Text " << s << "]\n";
      for (int k = 0; k < kKeysPerSection; ++k) out << "Key" << k << " = value " << s << "." << k << "\n";
    }
    out.close();
    // A skin on disk is older than the reader's clock granularity; date the
    // file back so the cache treats it as settled rather than just written.
    const timeval old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    utimes(path_.c_str(), old);
  }
  ~IniFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void ReadAllKeys(const tb::CIni& ini, benchmark::State& state) {
  for (int s = 0; s < kSections; ++s) {
    const std::string section = "Text " + std::to_string(s);
    for (int k = 0; k < kKeysPerSection; ++k) {
      benchmark::DoNotOptimize(ini.GetString(section, "Key" + std::to_string(k), ""));
    }
  }
  state.counters["keys"] = kSections * kKeysPerSection;
}

void BM_ReadEveryKey(benchmark::State& state) {
  const IniFile file;
  const tb::CIni ini(file.Path());
  for (auto _ : state) ReadAllKeys(ini, state);
}
BENCHMARK(BM_ReadEveryKey)->Unit(benchmark::kMicrosecond);

void BM_ReadEveryKeyFromSnapshot(benchmark::State& state) {
  const IniFile file;
  const tb::CIni ini(file.Path());
  for (auto _ : state) {
    const tb::CIni::Snapshot snapshot(ini);
    ReadAllKeys(ini, state);
  }
}
BENCHMARK(BM_ReadEveryKeyFromSnapshot)->Unit(benchmark::kMicrosecond);

void BM_ParseFile(benchmark::State& state) {
  const IniFile file;
  for (auto _ : state) {
    tb::ProfileCache::Reset();
    benchmark::DoNotOptimize(tb::ProfileCache::Load(file.Path()));
  }
}
BENCHMARK(BM_ParseFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
