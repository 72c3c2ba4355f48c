/*
 * Carries messages, paints and timer ticks to the windows they are for. PumpPending repeats
 * DeliverOne until a quit is requested or nothing is left, and RunFor and RunMessageLoop alternate
 * it with waits on the backend. PeekMessage, DispatchMessage and WaitMessage let a program run its
 * own loop for one window instead. The queue, timers and windows belong to the one Desktop
 * instance, so nested loops started by handlers work on the same state.
 */
#include "platform/desktop/Message.h"

#include "platform/desktop/CopyData.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/InputEvents.h"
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
    input::Retrieved(*message);
    input::Deliver(*message);
    return true;
  }
  // One paint at a time, so that messages posted by a paint handler go before the next paint.
  if (presentation::PaintOne()) return true;
  const Millis now = desktop.CurrentBackend().Now();
  if (const auto timer = desktop.Timers().TakeDue(now)) {
    if (timer->proc) {
      timer->proc(timer->hwnd, WM_TIMER, timer->id, static_cast<std::uint32_t>(now));
    } else {
      // A timer without its own procedure ticks through the window procedure, with an lParam of 0
      // rather than the time.
      SendMessage(timer->hwnd, WM_TIMER, timer->id, 0);
    }
    return true;
  }
  return false;
}

}  // namespace

namespace {

// WM_COPYDATA's bytes are copied before the receiver runs; a descriptor that
// is missing or points at nothing while it claims bytes is not delivered.
LRESULT SendCopyData(HWND hwnd, const WindowProc& proc, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (sent == nullptr || (sent->lpData == nullptr && sent->cbData != 0)) return 0;
  CopyDataRecord record{hwnd, LParamToHandle(static_cast<LPARAM>(wParam)), sent->dwData, {}};
  const auto* bytes = static_cast<const std::uint8_t*>(sent->lpData);
  // With a cbData of 0 lpData may be null; the range is then empty and so is the record.
  record.bytes.assign(bytes, bytes + sent->cbData);
  Desktop::Instance().CurrentBackend().CopyDataDelivered(record);
  // The receiver's pointer leads into the local record, so it must copy whatever it wants to keep
  // past its return.
  const COPYDATASTRUCT copy{record.identifier, sent->cbData, record.bytes.data()};
  const auto copyParam = reinterpret_cast<LPARAM>(&copy);
  return proc ? proc(hwnd, WM_COPYDATA, wParam, copyParam) : DefWindowProc(hwnd, WM_COPYDATA, wParam, copyParam);
}

}  // namespace

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const WindowData* w = Desktop::Instance().Windows().Find(hwnd);
  if (!w) return 0;
  // A copy, so that the procedure may destroy its own window.
  const WindowProc proc = w->proc;
  // Tested before the missing procedure, so that DefWindowProc gets the copied bytes too.
  if (message == WM_COPYDATA) return SendCopyData(hwnd, proc, wParam, lParam);
  if (!proc) return DefWindowProc(hwnd, message, wParam, lParam);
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
  // The quit is tested before each delivery: once a handler requests it, messages still queued
  // stay there.
  while (!QuitRequested() && DeliverOne()) {
  }
}

bool PeekMessage(MSG& message, HWND hwnd, UINT removal) {
  Desktop& desktop = Desktop::Instance();
  // A quit goes ahead of queued messages and is reported on every call, so the caller's loop must
  // end itself on WM_QUIT.
  if (QuitRequested()) {
    message = {hwnd, WM_QUIT, static_cast<WPARAM>(desktop.Queue().ExitCode()), 0};
    return true;
  }
  if (const auto queued = desktop.Queue().TakeFor(hwnd, (removal & PM_REMOVE) != 0)) {
    message = *queued;
    if ((removal & PM_REMOVE) != 0) input::Retrieved(message);
    return true;
  }
  const Millis now = desktop.CurrentBackend().Now();
  const auto timer = (removal & PM_REMOVE) != 0 ? desktop.Timers().TakeDueOf(hwnd, now)
                                                : desktop.Timers().DueOf(hwnd, now);
  if (!timer) return false;
  message = {timer->hwnd, WM_TIMER, timer->id, 0};
  return true;
}

bool TranslateMessage(const MSG&) { return false; }

LRESULT DispatchMessage(const MSG& message) {
  if (message.message == WM_TIMER) {
    Desktop& desktop = Desktop::Instance();
    // The message holds only the window and the timer's id, so the procedure is looked up at
    // dispatch; if none is found, the tick goes to the window as WM_TIMER.
    if (const TimerProc* proc = desktop.Timers().ProcOf(message.hwnd, message.wParam); proc && *proc) {
      (*proc)(message.hwnd, WM_TIMER, message.wParam, static_cast<std::uint32_t>(desktop.CurrentBackend().Now()));
      return 0;
    }
  }
  // PeekMessage already ran input::Retrieved when it removed the message, so only the delivery is
  // left.
  return input::Deliver(message);
}

void WaitMessage(HWND hwnd) {
  Desktop& desktop = Desktop::Instance();
  if (desktop.Queue().HasFor(hwnd)) return;
  Backend& backend = desktop.CurrentBackend();
  if (const auto due = desktop.Timers().NextDueOf(hwnd)) {
    backend.WaitUntil(*due);
  } else if (!backend.WaitForEvent()) {
    PostMessage(hwnd, WM_CANCELMODE);
  }
}

void RunFor(Millis duration) {
  Desktop& desktop = Desktop::Instance();
  Backend& backend = desktop.CurrentBackend();
  // The end is fixed before anything runs, so time that passes inside handlers counts towards the
  // duration.
  const Millis end = backend.Now() + duration;
  for (;;) {
    PumpPending();
    // Tested after pumping, so ticks due exactly at the end are still delivered and a duration of
    // 0 pumps once.
    if (QuitRequested() || backend.Now() >= end) return;
    const auto due = desktop.Timers().NextDue();
    // With an end of 1000, a timer due at 700 makes the wait stop at 700 for its tick; one due at
    // 1300 is left for a later loop.
    backend.WaitUntil(due && *due < end ? *due : end);
  }
}

int RunMessageLoop() {
  Desktop& desktop = Desktop::Instance();
  for (;;) {
    PumpPending();
    // Must come before the waits, or a quit requested by a handler would take effect only after
    // the next timer or event.
    if (QuitRequested()) return desktop.Queue().ExitCode();
    if (const auto due = desktop.Timers().NextDue()) {
      desktop.CurrentBackend().WaitUntil(*due);
    } else if (!desktop.CurrentBackend().WaitForEvent()) {
      return 0;
    }
  }
}

}  // namespace desktop
