// What one showing costs on the simulated desktop: the headless host composes
// a full-screen frame at each popup state change and at the middle of each
// show animation, and a slide repaints the popup at every step.
#include <benchmark/benchmark.h>

#include "platform/desktop/Compose.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "platform/imaging/PngCodec.h"
#include "popup/CPopup.h"

namespace {

tb::CMyPicture Picture(int width, int height) {
  tb::CMyPicture picture;
  picture.CreateBlank(width, height);
  return picture;
}

// A 1920 x 1080 screen as the headless host composes it: a bottom taskbar,
// the player's 1024 x 768 main window and a shown, shaped popup.
class HostScreen {
 public:
  HostScreen() : popup_(true, true) {
    desktop::SimBackend& sim = desktop::Reset();
    sim.PlaceTaskbar(desktop::ScreenEdge::Bottom, 40);
    desktop::CreateParams frame;
    frame.className = "MJFrame";
    frame.style = desktop::WS_OVERLAPPED | desktop::WS_VISIBLE;
    frame.rect = {0, 0, 1024, 768};
    desktop::CreateWindowEx(frame);
    popup_.Create(desktop::kNoWindow);
    gfx::Region shape(gfx::Rect{0, 0, 400, 150});
    shape = shape.Subtract(gfx::Region(gfx::Rect{0, 0, 8, 8}));
    popup_.SetImage(Picture(400, 150), shape, 0x00FF00);
    popup_.Place();
    desktop::PumpPending();
  }
  ~HostScreen() { desktop::Reset(); }
  HostScreen(const HostScreen&) = delete;
  HostScreen& operator=(const HostScreen&) = delete;

 private:
  tb::CPopup popup_;
};

// The screen composed a row at a time, as a frame of tunebeacon-host
// --frames takes it.
void BM_ComposeScreen(benchmark::State& state) {
  const HostScreen screen;
  for (auto _ : state) {
    desktop::ScreenRows rows;
    for (int y = 0; y < rows.Height(); ++y) benchmark::DoNotOptimize(rows.Row(y));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeScreen)->Unit(benchmark::kMillisecond);

// One frame of tunebeacon-host --frames without the file: the screen
// composed and encoded as PNG at each compression level (0 small, 1 fast),
// with the size of the file.
void BM_EncodeFrame(benchmark::State& state) {
  const HostScreen screen;
  const auto compression = state.range(0) == 0 ? imaging::PngCompression::kSmall : imaging::PngCompression::kFast;
  std::size_t bytes = 0;
  for (auto _ : state) {
    desktop::ScreenRows rows;
    bytes = imaging::EncodePng(rows.Width(), rows.Height(), [&rows](int y) { return rows.Row(y); }, compression)
                .size();
  }
  state.counters["png_kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_EncodeFrame)->ArgName("fast")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One showing with a 300 ms slide at the skins' default rate: 22 steps of
// two position calls, each repainting the popup.
void BM_SlideIn(benchmark::State& state) {
  desktop::Reset();
  for (auto _ : state) {
    state.PauseTiming();
    desktop::Reset();
    tb::CPopup popup(true, true);
    popup.Create(desktop::kNoWindow);
    popup.SetImage(Picture(400, 150), std::nullopt, gfx::NoColour);
    popup.SetTimeToShow(300);
    popup.SetTimeAdjustRate(0.75F);
    state.ResumeTiming();
    popup.Place();
    desktop::PumpPending();
  }
  desktop::Reset();
}
BENCHMARK(BM_SlideIn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
