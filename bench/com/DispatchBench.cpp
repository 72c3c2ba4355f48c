// The cost of one typed automation call through a table-driven object: the
// poll asks the host a dozen such questions about three times a second.
#include <benchmark/benchmark.h>

#include "platform/com/DispatchObject.h"
#include "platform/com/Invoke.h"

namespace {

class Track final : public com::DispatchObject<Track> {
 public:
  static std::span<const com::DispatchMember<Track>> Table() {
    static constexpr com::DispatchMember<Track> kTable[] = {
        {.id = 1, .name = u"Filename", .get = &Track::Filename},
        {.id = 18, .name = u"Rating", .get = &Track::Rating},
    };
    return kTable;
  }

 private:
  com::Variant Filename() { return com::Variant::String("/music/Harbour Lights/Low Tide/01 - Morning Ferry.mp3"); }
  com::Variant Rating() { return com::Variant::I4(4); }
};

void BM_GetI4(benchmark::State& state) {
  const com::ComPtr<com::IDispatch> track = com::MakeObject<Track>();
  for (auto _ : state) benchmark::DoNotOptimize(com::GetProperty<std::int32_t>(track, 18));
}
BENCHMARK(BM_GetI4);

void BM_GetStringAsUtf8(benchmark::State& state) {
  const com::ComPtr<com::IDispatch> track = com::MakeObject<Track>();
  for (auto _ : state) benchmark::DoNotOptimize(com::GetProperty<std::string>(track, 1));
}
BENCHMARK(BM_GetStringAsUtf8);

}  // namespace

BENCHMARK_MAIN();
