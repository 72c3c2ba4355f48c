#pragma once

#include <deque>
#include <optional>

#include "platform/desktop/Types.h"

// The posted messages of the desktop's one user-interface thread, first in
// first out, and the quit request.
namespace desktop {

struct QueuedMessage {
  QueuedMessage() = default;
  QueuedMessage(HWND window, UINT number, WPARAM w, LPARAM l) : hwnd(window), message(number), wParam(w), lParam(l) {}

  HWND hwnd = kNoWindow;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // Mouse input: the pointer in screen coordinates and the MK_ flags of the
  // buttons held when the input happened.
  bool input = false;
  Point point;
  UINT buttons = 0;
};

class MessageQueue {
 public:
  void Post(const QueuedMessage& message) { messages_.push_back(message); }
  std::optional<QueuedMessage> Take();
  // The first message for hwnd (any window for kNoWindow), taken out of the
  // queue when remove is set.
  std::optional<QueuedMessage> TakeFor(HWND hwnd, bool remove);
  bool HasFor(HWND hwnd) const;
  bool Empty() const { return messages_.empty(); }

  // Drops every message still queued for hwnd (its window is going away).
  void DropFor(HWND hwnd);

  void RequestQuit(int exitCode);
  bool QuitRequested() const { return quitRequested_; }
  int ExitCode() const { return exitCode_; }

  void Clear();

 private:
  std::deque<QueuedMessage> messages_;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace desktop
