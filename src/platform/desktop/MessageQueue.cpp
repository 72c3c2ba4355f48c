/*
 * Keeps posted messages in one deque in posting order: Take removes from the front, while TakeFor,
 * HasFor and DropFor look through it by window. The quit request is a flag and an exit code beside
 * the deque, so taking or dropping messages leaves it standing until Clear resets both.
 */
#include "platform/desktop/MessageQueue.h"

#include <algorithm>

namespace desktop {

std::optional<QueuedMessage> MessageQueue::Take() {
  if (messages_.empty()) return std::nullopt;
  QueuedMessage message = messages_.front();
  messages_.pop_front();
  return message;
}

std::optional<QueuedMessage> MessageQueue::TakeFor(HWND hwnd, bool remove) {
  const auto it = std::find_if(messages_.begin(), messages_.end(),
                               [hwnd](const QueuedMessage& m) { return hwnd == kNoWindow || m.hwnd == hwnd; });
  if (it == messages_.end()) return std::nullopt;
  QueuedMessage message = *it;
  if (remove) messages_.erase(it);
  return message;
}

// Here, as in DropFor, kNoWindow is no wildcard: it matches just messages posted with that handle.
bool MessageQueue::HasFor(HWND hwnd) const {
  return std::any_of(messages_.begin(), messages_.end(), [hwnd](const QueuedMessage& m) { return m.hwnd == hwnd; });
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
