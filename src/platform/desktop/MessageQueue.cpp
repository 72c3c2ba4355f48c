#include "platform/desktop/MessageQueue.h"

#include <algorithm>

namespace desktop {

std::optional<QueuedMessage> MessageQueue::Take() {
  if (messages_.empty()) return std::nullopt;
  QueuedMessage message = messages_.front();
  messages_.pop_front();
  return message;
}

void MessageQueue::DropFor(HWND hwnd) {
  messages_.erase(std::remove_if(messages_.begin(), messages_.end(),
                                 [hwnd](const QueuedMessage& m) { return m.hwnd == hwnd; }),
                  messages_.end());
}

void MessageQueue::RequestQuit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
}

void MessageQueue::Clear() {
  messages_.clear();
  quitRequested_ = false;
  exitCode_ = 0;
}

}  // namespace desktop
