#pragma once

#include "platform/desktop/Types.h"

// Messages and the message loop. Sent messages run the window procedure at
// once, also from inside another handler. Posted messages wait in one queue,
// first in first out, and are delivered by the loop before the paints of
// invalid windows, and those before any timer tick: a timer is ticked only
// when no posted message and no paint is waiting.
namespace desktop {

// Runs the window's procedure and returns its result; 0 for a handle that is
// not a live window.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Queues the message for the window. False (nothing queued) for a handle
// that is not a live window. A message still queued when its window is
// destroyed is dropped.
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Asks the running loop to end with the exit code.
void PostQuitMessage(int exitCode);
bool QuitRequested();

// Delivers every posted message and every timer tick that is due now,
// including those that handlers post or make due meanwhile, without letting
// time pass. Safe to call from a handler (a modal loop).
void PumpPending();

// Runs the loop while the clock moves on by duration, delivering each timer
// tick at its due time. Ends early when a quit is requested.
void RunFor(Millis duration);

// Runs the loop until a quit is requested (the result is its exit code) or
// until nothing can happen any more: no message waits, no timer is set and
// the backend has no outside event to wait for (the result is then 0).
int RunMessageLoop();

}  // namespace desktop
