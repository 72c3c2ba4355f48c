// What one showing costs on the simulated desktop: the headless host composes
// a full-screen frame at each popup state change and at the middle of each
// show animation, and a slide repaints the popup at every step.
#include <benchmark/benchmark.h>

#include "platform/desktop/Compose.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "popup/CPopup.h"

namespace {

tb::CMyPicture Picture(int width, int height) {
  tb::CMyPicture picture;
  picture.CreateBlank(width, height);
  return picture;
}

// A 1920 x 1080 screen as the headless host composes it: a bottom taskbar,
// the player's 1024 x 768 main window and a shown, shaped popup.
void BM_ComposeScreen(benchmark::State& state) {
  desktop::SimBackend& sim = desktop::Reset();
  sim.PlaceTaskbar(desktop::ScreenEdge::Bottom, 40);
  desktop::CreateParams frame;
  frame.className = "MJFrame";
  frame.style = desktop::WS_OVERLAPPED | desktop::WS_VISIBLE;
  frame.rect = {0, 0, 1024, 768};
  desktop::CreateWindowEx(frame);
  tb::CPopup popup(true, true);
  popup.Create(desktop::kNoWindow);
  gfx::Region shape(gfx::Rect{0, 0, 400, 150});
  shape = shape.Subtract(gfx::Region(gfx::Rect{0, 0, 8, 8}));
  popup.SetImage(Picture(400, 150), shape, 0x00FF00);
  popup.Place();
  desktop::PumpPending();
  for (auto _ : state) benchmark::DoNotOptimize(desktop::ComposeScreen());
  desktop::Reset();
}
BENCHMARK(BM_ComposeScreen)->Unit(benchmark::kMillisecond);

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
