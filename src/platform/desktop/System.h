#pragma once

#include <string_view>

#include "platform/desktop/Types.h"

// What the system tells about itself and the user's pointer, and the sounds
// it plays: the screen and its work area, system metrics, the cursor.
namespace desktop {

// GetSystemMetrics indexes.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXDRAG = 68;
constexpr int SM_CYDRAG = 69;

// The metric's value; 0 for an index the desktop does not know.
int GetSystemMetrics(int index);

// The primary screen's work area (the screen less the taskbar), in screen
// coordinates.
Rect GetWorkArea();

// The pointer's position in screen coordinates.
Point GetCursorPos();

// The system cursors.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_HAND = 32649;

// The shared handle of a system cursor; kNoCursor for an unknown id.
HCURSOR LoadCursor(int id);
// Sets the cursor shape and returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Starts playing the sound file and returns at once; false when it cannot
// be played.
bool PlaySound(std::string_view file);

}  // namespace desktop
