// What one registry call costs on a store of a given size: every call reads
// and parses the whole store under the lock, and a change also writes it
// back (temporary file, fsync, rename).
#include <benchmark/benchmark.h>

#include "platform/registry/Key.h"
#include "platform/registry/Registry.h"
#include "support/ScopedRegistry.h"

namespace {

// A store with keys * 7 values, the shape a registration writes.
void Fill(int keys) {
  for (int k = 0; k < keys; ++k) {
    registry::Key key;
    registry::RegCreateKeyEx(registry::HKEY_CURRENT_USER, "Software\\Bench\\Key " + std::to_string(k),
                             registry::KEY_WRITE, key.Put());
    for (int v = 0; v < 7; ++v) registry::RegSetString(key.Get(), "Value " + std::to_string(v), "some text");
  }
}

void BM_QueryString(benchmark::State& state) {
  testsupport::ScopedRegistry store;
  Fill(static_cast<int>(state.range(0)));
  registry::Key key;
  registry::RegOpenKeyEx(registry::HKEY_CURRENT_USER, "Software\\Bench\\Key 0", registry::KEY_READ, key.Put());
  std::string value;
  for (auto _ : state) {
    registry::RegQueryString(key.Get(), "Value 3", &value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_QueryString)->Arg(1)->Arg(10)->Arg(100);

void BM_SetString(benchmark::State& state) {
  testsupport::ScopedRegistry store;
  Fill(static_cast<int>(state.range(0)));
  registry::Key key;
  registry::RegOpenKeyEx(registry::HKEY_CURRENT_USER, "Software\\Bench\\Key 0", registry::KEY_WRITE, key.Put());
  for (auto _ : state) registry::RegSetString(key.Get(), "Value 3", "changed text");
}
BENCHMARK(BM_SetString)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
