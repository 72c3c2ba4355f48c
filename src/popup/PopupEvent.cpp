/*
 * Passes a PopupEvent through a window message by address: one function packs the pointer into
 * lParam, the other unpacks it.
 */
#include "popup/PopupEvent.h"

#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"

namespace tb {

std::int32_t SendPopupEvent(desktop::HWND notifyWindow, PopupEvent& event) {
  return static_cast<std::int32_t>(
      desktop::SendMessage(notifyWindow, desktop::UM_POPUP_EVENT, 0, reinterpret_cast<desktop::LPARAM>(&event)));
}

PopupEvent& PopupEventFromLParam(desktop::LPARAM lParam) {
  // Valid only for an lParam packed by SendPopupEvent, and only until that send returns.
  return *reinterpret_cast<PopupEvent*>(lParam);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace tb
