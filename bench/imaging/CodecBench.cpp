// Decoding and encoding a 1000 x 1000 JPEG and PNG, ours beside libjpeg and
// libpng called directly at the same settings (the like-for-like peer) and
// beside ImageMagick, the user's alternative, which does other work too (a
// 16-bit pixel cache, zlib level 7). ImageMagick is timed by its own
// -bench option on one thread (so process start-up is not counted); its
// encoding figure is the time to read a plain PPM and write the format less
// the time to read the PPM alone. At the end the ratios ours / ImageMagick
// and ours / raw library are printed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/imaging/Codec.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PngCodec.h"
#include "RawPeers.h"
#include "support/RatioReporter.h"

extern char** environ;

namespace {

constexpr int kSide = 1000;
constexpr int kQuality = 90;
constexpr int kMagickRounds = 20;

// A photograph-like picture: smooth colour ramps, a few hard-edged shapes
// and some grain, the same on every run.
const imaging::Image& Picture() {
  static const imaging::Image picture = [] {
    imaging::Image image;
    image.Create(kSide, kSide);
    image.SetJpegQuality(kQuality);
    std::mt19937 random(7);
    for (int y = 0; y < kSide; ++y) {
      std::uint8_t* row = image.Row(y);
      for (int x = 0; x < kSide; ++x) {
        const int grain = static_cast<int>(random() % 17) - 8;
        const bool disc = (x - 600) * (x - 600) + (y - 400) * (y - 400) < 150 * 150;
        const bool bar = y > 700 && y < 760;
        const int r = disc ? 230 : x / 4;
        const int g = bar ? 20 : y / 4;
        const int b = disc ? 40 : (x + y) / 8;
        row[x * 3] = static_cast<std::uint8_t>(std::clamp(r + grain, 0, 255));
        row[x * 3 + 1] = static_cast<std::uint8_t>(std::clamp(g + grain, 0, 255));
        row[x * 3 + 2] = static_cast<std::uint8_t>(std::clamp(b + grain, 0, 255));
      }
    }
    return image;
  }();
  return picture;
}

const std::vector<std::uint8_t>& JpegFile() {
  static const std::vector<std::uint8_t> data = imaging::EncodeJpeg(Picture());
  return data;
}

const std::vector<std::uint8_t>& PngFile() {
  static const std::vector<std::uint8_t> data = imaging::EncodePng(Picture());
  return data;
}

// The inputs as files for ImageMagick, in a folder of this run.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tbbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const std::filesystem::path path = pattern;
    auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
      std::ofstream(path / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("in.jpg", JpegFile());
    write("in.png", PngFile());
    std::vector<std::uint8_t> ppm;
    const std::string header = "P6\n" + std::to_string(kSide) + " " + std::to_string(kSide) + "\n255\n";
    ppm.assign(header.begin(), header.end());
    for (int y = 0; y < kSide; ++y)
      ppm.insert(ppm.end(), Picture().Row(y), Picture().Row(y) + Picture().Stride());
    write("in.ppm", ppm);
    return path;
  }();
  return folder;
}

void BM_OursDecodeJpeg(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(imaging::DecodeJpeg(JpegFile()));
}
void BM_OursEncodeJpeg(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(imaging::EncodeJpeg(Picture()));
}
void BM_OursDecodePng(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(imaging::DecodePng(PngFile()));
}
void BM_OursEncodePng(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(imaging::EncodePng(Picture()));
}

const rawpeers::Rgb& RawPicture() {
  static const rawpeers::Rgb picture = [] {
    rawpeers::Rgb rgb{kSide, kSide, {}};
    for (int y = 0; y < kSide; ++y) rgb.pixels.insert(rgb.pixels.end(), Picture().Row(y), Picture().Row(y) + Picture().Stride());
    return rgb;
  }();
  return picture;
}

void BM_RawDecodeJpeg(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rawpeers::DecodeJpeg(JpegFile()));
}
void BM_RawEncodeJpeg(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rawpeers::EncodeJpeg(RawPicture(), kQuality));
}
void BM_RawDecodePng(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rawpeers::DecodePng(PngFile()));
}
void BM_RawEncodePng(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rawpeers::EncodePng(RawPicture()));
}

// Runs convert with -bench on one thread and returns the seconds per round
// that it reports, or nothing when ImageMagick cannot be run.
std::optional<double> MagickSecondsPerRound(const std::vector<std::string>& work) {
  std::vector<std::string> args{"convert", "-limit", "thread", "1", "-bench", std::to_string(kMagickRounds)};
  args.insert(args.end(), work.begin(), work.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  // -bench repeats the work once per thread count up to the number of
  // processors unless OpenMP is held to one thread.
  std::string threads = "OMP_NUM_THREADS=1";
  std::vector<char*> env{threads.data()};
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "OMP_NUM_THREADS=", 16) != 0) env.push_back(*e);
  }
  env.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "convert", &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  if (error != 0) return std::nullopt;
  int status = 0;
  waitpid(pid, &status, 0);
  int rounds = 0;
  double perSecond = 0;
  const std::size_t at = output.find("Performance[1]:");
  if (at == std::string::npos ||
      std::sscanf(output.c_str() + at, "Performance[1]: %di %lfips", &rounds, &perSecond) != 2 ||
      perSecond <= 0) {
    return std::nullopt;
  }
  return 1.0 / perSecond;
}

// One benchmark iteration holds one -bench run; the time is ImageMagick's own.
void RunMagick(benchmark::State& state, const std::vector<std::string>& work,
               const std::vector<std::string>& baseline) {
  for (auto _ : state) {
    const std::optional<double> total = MagickSecondsPerRound(work);
    const std::optional<double> base =
        baseline.empty() ? std::optional<double>(0.0) : MagickSecondsPerRound(baseline);
    if (!total || !base) {
      state.SkipWithError("ImageMagick's convert could not be run");
      return;
    }
    state.SetIterationTime(std::max(*total - *base, 1e-9));
  }
}

std::string In(const char* name) { return (Folder() / name).string(); }

void BM_MagickDecodeJpeg(benchmark::State& state) { RunMagick(state, {In("in.jpg"), "null:"}, {}); }
void BM_MagickDecodePng(benchmark::State& state) { RunMagick(state, {In("in.png"), "null:"}, {}); }
void BM_MagickEncodeJpeg(benchmark::State& state) {
  RunMagick(state, {In("in.ppm"), "-quality", std::to_string(kQuality), In("out.jpg")},
            {In("in.ppm"), "null:"});
}
void BM_MagickEncodePng(benchmark::State& state) {
  RunMagick(state, {In("in.ppm"), In("out.png")}, {In("in.ppm"), "null:"});
}

BENCHMARK(BM_OursDecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickDecodeJpeg)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_OursEncodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEncodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickEncodeJpeg)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_OursDecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickDecodePng)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_OursEncodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEncodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickEncodePng)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  std::vector<RatioReporter::Pair> pairs;
  for (const char* work : {"DecodeJpeg", "EncodeJpeg", "DecodePng", "EncodePng"}) {
    pairs.push_back({std::string(work) + " ours / raw library", std::string("BM_Ours") + work,
                     std::string("BM_Raw") + work});
    pairs.push_back({std::string(work) + " ours / ImageMagick", std::string("BM_Ours") + work,
                     std::string("BM_Magick") + work});
  }
  const int status = RunWithRatios(argc, argv, std::move(pairs));
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
  return status;
}
