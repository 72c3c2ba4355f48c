#pragma once

#include "platform/desktop/Message.h"
#include "platform/gfx/Point.h"

namespace tb {

// Decides whether a left press at the client point of the window starts a
// drag. It holds the capture and takes the window's messages from the queue
// (waiting for the next one when there is none), passing on every other
// message, until one decides: the first mouse move starts a drag when it is
// still inside the drag rectangle around the press (the system's drag width
// and height on each side), which is how a user starting to move shows up;
// a first move outside it, a release of either button, a cancel or a quit
// ends without a drag. The deciding message is copied to out. No drag when
// the point cannot be converted.
bool DetectDrag(desktop::HWND hwnd, gfx::Point client, desktop::MSG& out);

}  // namespace tb
