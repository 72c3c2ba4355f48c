// The popup on an X display (a private Xvfb), with the default skin
// "Adaptive" and the example library, in CPU time of this process:
// - BM_X11FirstPopup: from the poll run that sees the first track change to
//   the popup's first frame on the server (render, place, the pixels put and
//   the server done with them). It must be the first thing the process
//   draws, so it runs once per process; run the program repeatedly
//   (--benchmark_filter=X11FirstPopup) for a median.
// - BM_X11SlideStep: one step of a slide: the window grows by a step, is
//   moved and resized on the server, repaints and has its pixels put.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "PluginRun.h"
#include "controller/Holders.h"
#include "controller/Monitor.h"
#include "hostsim/Library.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/WindowPos.h"
#include "platform/desktop/x11/X11Backend.h"
#include "popup/CPopup.h"
#include "support/XServer.h"

// Xlib's headers come after every header of ours (their macros clash).
#include <X11/Xlib.h>

namespace {

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

desktop::x11::X11Backend* Install(const testsupport::XServer& server) {
  std::string error;
  return desktop::x11::X11Backend::Install(server.Display(), error);
}

void BM_X11FirstPopup(benchmark::State& state) {
  testsupport::XServer server;
  desktop::x11::X11Backend* backend = nullptr;
  PluginRun run(hostsim::ReadLibrary(TB_SOURCE_DIR "/examples/library.ini"), "", [&] { backend = Install(server); });
  if (backend == nullptr) {
    state.SkipWithError("the display could not be opened");
    return;
  }
  for (auto _ : state) {
    double painted = 0;
    const double start = ThreadCpuSeconds();
    backend->OnWindowEvent([&](const desktop::WindowEvent& event) {
      if (painted == 0 && event.kind == desktop::WindowEventKind::Painted && event.hwnd == tb::GetPopup()->Hwnd()) {
        XSync(backend->GetConnection().Get(), False);
        painted = ThreadCpuSeconds();
      }
    });
    tb::PollTimerProc(run.ControlWindow(), 0, tb::kPollTimerId, 0);
    desktop::PumpPending();
    backend->OnWindowEvent(nullptr);
    if (painted == 0) {
      state.SkipWithError("the popup did not paint");
      return;
    }
    state.SetIterationTime(painted - start);
  }
  desktop::Reset();
}
BENCHMARK(BM_X11FirstPopup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A 360 x 120 picture, the size of the "Adaptive" popup.
desktop::LRESULT Picture(desktop::HWND, desktop::UINT message, desktop::WPARAM wParam, desktop::LPARAM) {
  const bool draws = message == desktop::WM_ERASEBKGND || message == desktop::WM_PAINT;
  if (!draws || desktop::SurfaceFromWParam(wParam) == nullptr) return 0;
  gfx::Bitmap& surface = *desktop::SurfaceFromWParam(wParam);
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) surface.Row(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(x * y);
  }
  return 1;
}

void BM_X11SlideStep(benchmark::State& state) {
  testsupport::XServer server;
  desktop::x11::X11Backend* backend = Install(server);
  if (backend == nullptr) {
    state.SkipWithError("the display could not be opened");
    return;
  }
  desktop::CreateParams params;
  params.className = "Slide";
  params.style = desktop::WS_POPUP;
  params.exStyle = desktop::WS_EX_TOPMOST;
  params.rect = {1560, 1080, 1920, 1080};
  params.proc = Picture;
  const desktop::HWND hwnd = desktop::CreateWindowEx(params);
  int step = 0;
  for (auto _ : state) {
    const int height = 6 + (step++ % 20) * 6;
    desktop::SetWindowPos(hwnd, desktop::HWND_TOPMOST, 1560, 1080 - height, 360, height,
                          desktop::SWP_SHOWWINDOW | desktop::SWP_NOACTIVATE);
    desktop::PumpPending();
    XSync(backend->GetConnection().Get(), False);
  }
  desktop::Reset();
}
BENCHMARK(BM_X11SlideStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
