#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/Types.h"

// The popup's events to the controller. The popup knows nothing of the skin
// objects on it: it passes each mouse event, and each question whose answer
// depends on what lies under the pointer, to its notify window as one
// record, sent synchronously with UM_POPUP_EVENT (wParam 0, lParam the
// record's address); the send returns the record's result, and the
// controller may fill in the text before it returns. A record lives on the
// sender's stack for one send.
namespace tb {

enum class PopupEventKind : std::uint32_t {
  // A mouse message happened: message says which; the point is the cursor
  // in client coordinates (the wheel: the message's screen point).
  MouseMessage = 1,
  // Should the cursor be a hand at the point? Non-zero: yes.
  CursorQuery = 3,
  // The user finished dragging the popup; no point.
  DragFinished = 5,
  // May a left press at the point start dragging? Non-zero: yes.
  PressQuery = 6,
  // What tooltip text belongs at the point? The answer is the text; empty:
  // none.
  TooltipQuery = 7,
};

struct PopupEvent {
  desktop::HWND window = desktop::kNoWindow;
  PopupEventKind kind = PopupEventKind::MouseMessage;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t result = 0;
  std::string text;
  // MouseMessage: the window message number; else 0.
  std::uint32_t message = 0;
  // The wheel: the key-state flags and the distance of its message; else 0.
  std::uint32_t flags = 0;
  std::int16_t delta = 0;
};

// Sends the record to the notify window and returns the result: 0 when the
// window is gone or does not answer.
std::int32_t SendPopupEvent(desktop::HWND notifyWindow, PopupEvent& event);

// The record an UM_POPUP_EVENT message carries in lParam.
PopupEvent& PopupEventFromLParam(desktop::LPARAM lParam);

}  // namespace tb
