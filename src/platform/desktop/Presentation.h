#pragma once

#include <string>

#include "platform/desktop/WindowEvent.h"
#include "platform/desktop/WindowTable.h"

// The core's steps when a window's presentation changes, shared by the
// functions that change it (ShowWindow, MoveWindow, SetWindowPos, shapes,
// opacity, animations, painting). Internal to the desktop.
namespace desktop::presentation {

// Tells the backend about the change; the record already holds the new state.
void Announce(HWND hwnd, WindowEventKind kind, std::string property = {}, UINT animation = 0);

// Sets or clears WS_VISIBLE. A window that becomes visible is exposed (it
// is asked to erase at once and to paint later); a change is announced.
// True when the visibility changed.
bool SetVisible(HWND hwnd, bool visible);

// Gives the window a new rectangle (in its parent's coordinates), sending
// WM_MOVE and WM_SIZE for what changed and announcing it. A visible window
// whose size changed is exposed unless redraw is false.
void SetRect(HWND hwnd, const Rect& rect, bool redraw);

// Marks the whole window for erasing and painting; a visible window gets
// WM_ERASEBKGND at once, WM_PAINT when the loop finds nothing posted.
void Expose(HWND hwnd);

// Sends WM_ERASEBKGND now when the window is visible and an erase is due.
void EraseNow(HWND hwnd);

// Sends WM_PAINT now to a visible window that waits for it (after its due
// erase). False when it waits for none.
bool PaintNow(HWND hwnd);

// Sends WM_PAINT to one visible window that waits for it; false when none
// does. The message loop calls it when no posted message is waiting.
bool PaintOne();

// The window's surface, made or resized to the window's size as needed.
gfx::Bitmap& Surface(WindowData& window);

}  // namespace desktop::presentation
