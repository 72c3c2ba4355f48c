#pragma once

#include "popup/PopupEvent.h"

// The controller's side of the popup's events: each is answered or acted on
// according to the skin object under the pointer (CSkinConfig::ObjectAt,
// the topmost first). The control window calls it only while none of the
// plug-in's menus is open.
namespace tb {

// Dispatches by kind and mouse message:
// - a move re-renders the popup over an active object (rating, hot spot,
//   volume, track position), restarting its stay time, and once more when
//   the mouse has left one;
// - a left click acts on the object: a link opens, a hot spot performs its
//   action, a gauge keeps its value; anything else, or nothing, hides;
// - a middle click opens the playlist menu, a right click the context menu;
//   a leave re-renders once;
// - hover and wheel do nothing here;
// - the cursor and press queries and the tooltip query are answered in the
//   record (result, text); the end of a drag remembers the popup's place.
void OnPopupEvent(PopupEvent& event);

}  // namespace tb
