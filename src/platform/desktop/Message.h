#pragma once

#include "platform/desktop/MessageQueue.h"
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

// One message taken from the queue (or made for a due timer) by PeekMessage.
using MSG = QueuedMessage;

// PeekMessage's removal flags.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Looks for a message for hwnd without waiting: the first posted message or
// mouse input for it (taking mouse input out of the queue sends its
// WM_MOUSEACTIVATE and WM_SETCURSOR as the loop does), else WM_TIMER for a due timer of it (which then counts
// as delivered when PM_REMOVE is given). Once a quit is requested it gives
// WM_QUIT (wParam: the exit code) and the request stays. False when nothing
// is there for the window. Messages of other windows stay where they are,
// and so do their timers.
bool PeekMessage(MSG& message, HWND hwnd, UINT removal);
// Keyboard messages would become characters here; the desktop has no
// keyboard input, so there is nothing to translate.
bool TranslateMessage(const MSG& message);
// Delivers a message PeekMessage took: a timer's tick to its procedure (or
// as WM_TIMER), any other message to the window's procedure, mouse input
// with GetKeyState answering as of the input. The result is the
// procedure's.
LRESULT DispatchMessage(const MSG& message);
// Waits for the next message for hwnd without delivering any: the clock
// moves on to the window's next timer or to the next input from outside,
// whichever comes first. When neither can ever come (a simulated desktop
// whose script has run out), WM_CANCELMODE is posted to the window, so that
// a loop that waits for its messages always ends.
void WaitMessage(HWND hwnd);

// Asks the running loop to end with the exit code.
void PostQuitMessage(int exitCode);
bool QuitRequested();

// Delivers every posted message and every timer tick that is due now,
// including those that handlers post or make due meanwhile, without letting
// time pass. Safe to call from a handler (a modal loop).
void PumpPending();

// Runs the loop while the clock moves on by duration, delivering each timer
// tick at its due time and each input from outside as it comes. Ends early
// when a quit is requested.
void RunFor(Millis duration);

// Runs the loop until a quit is requested (the result is its exit code) or
// until nothing can happen any more: no message waits, no timer is set and
// the backend has no outside event to wait for (the result is then 0).
int RunMessageLoop();

}  // namespace desktop
