#pragma once

#include "platform/desktop/Input.h"
#include "platform/desktop/MessageQueue.h"
#include "platform/desktop/ShellHook.h"
#include "platform/desktop/Types.h"

// How a backend hands the user's mouse and the shell's events to the desktop, and the core's steps
// around mouse messages. A backend calls the first three as the user acts
// (the simulated backend from its script), after its own record of the
// pointer (Backend::CursorPos) holds the new position; the core routes the
// resulting messages to their windows through the queue.
namespace desktop::input {

// The pointer moved to the screen point.
void MouseMoved(Point screen);
// A button went down or up where the pointer is.
void ButtonChanged(MouseButton button, bool down);
// The wheel turned by delta (120 a notch, positive away from the user).
void WheelTurned(int delta);

// A shell event (ShellHook.h) happened: runs the installed shell hooks in
// chain order and says how it went.
ShellHookChain::Outcome ShellEvent(int code, WPARAM wParam, LPARAM lParam);

// The steps of taking mouse input out of the queue: WM_MOUSEACTIVATE for a
// press and WM_SETCURSOR unless a window holds the capture, with
// GetKeyState answering as of the input. Nothing for other messages.
void Retrieved(const QueuedMessage& message);
// Sends the message to its window's procedure, with GetKeyState answering
// as of its input when it is mouse input.
LRESULT Deliver(const QueuedMessage& message);

// The window went out of sight or away: a tracked window the pointer was
// over gets its WM_MOUSELEAVE (hidden) or is forgotten (destroyed), and a
// destroyed window loses the capture.
void WindowHidden(HWND hwnd);
void WindowDestroyed(HWND hwnd);

}  // namespace desktop::input
