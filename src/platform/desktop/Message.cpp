#include "platform/desktop/Message.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Presentation.h"
#include "platform/desktop/Window.h"

namespace desktop {
namespace {

// Delivers one posted message or, when none waits, one paint of an invalid
// window or, when none waits either, one due timer tick. False when there
// was nothing to deliver.
bool DeliverOne() {
  Desktop& desktop = Desktop::Instance();
  if (const auto message = desktop.Queue().Take()) {
    SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
    return true;
  }
  if (presentation::PaintOne()) return true;
  const Millis now = desktop.CurrentBackend().Now();
  if (const auto timer = desktop.Timers().TakeDue(now)) {
    if (timer->proc) {
      timer->proc(timer->hwnd, WM_TIMER, timer->id, static_cast<std::uint32_t>(now));
    } else {
      SendMessage(timer->hwnd, WM_TIMER, timer->id, 0);
    }
    return true;
  }
  return false;
}

}  // namespace

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const WindowData* w = Desktop::Instance().Windows().Find(hwnd);
  if (!w) return 0;
  if (!w->proc) return DefWindowProc(hwnd, message, wParam, lParam);
  // A copy, so that the procedure may destroy its own window.
  const WindowProc proc = w->proc;
  return proc(hwnd, message, wParam, lParam);
}

bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Desktop& desktop = Desktop::Instance();
  if (!desktop.Windows().Find(hwnd)) return false;
  desktop.Queue().Post({hwnd, message, wParam, lParam});
  return true;
}

void PostQuitMessage(int exitCode) { Desktop::Instance().Queue().RequestQuit(exitCode); }

bool QuitRequested() { return Desktop::Instance().Queue().QuitRequested(); }

void PumpPending() {
  while (!QuitRequested() && DeliverOne()) {
  }
}

void RunFor(Millis duration) {
  Desktop& desktop = Desktop::Instance();
  const Millis end = desktop.CurrentBackend().Now() + duration;
  for (;;) {
    PumpPending();
    if (QuitRequested()) return;
    const auto due = desktop.Timers().NextDue();
    if (!due || *due > end) break;
    desktop.CurrentBackend().WaitUntil(*due);
  }
  desktop.CurrentBackend().WaitUntil(end);
  PumpPending();
}

int RunMessageLoop() {
  Desktop& desktop = Desktop::Instance();
  for (;;) {
    PumpPending();
    if (QuitRequested()) return desktop.Queue().ExitCode();
    if (const auto due = desktop.Timers().NextDue()) {
      desktop.CurrentBackend().WaitUntil(*due);
    } else if (!desktop.CurrentBackend().WaitForEvent()) {
      return 0;
    }
  }
}

}  // namespace desktop
