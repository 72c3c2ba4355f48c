/*
 * Builds the single Desktop on first use and replaces its backend, clearing the core's state each
 * time.
 */
#include "platform/desktop/Desktop.h"

namespace desktop {

Desktop& Desktop::Instance() {
  static Desktop desktop;
  return desktop;
}

Desktop::Desktop() { Reset(); }

SimBackend& Desktop::Reset() {
  auto sim = std::make_unique<SimBackend>();
  // The reference is taken before the move, which leaves sim null.
  SimBackend& result = *sim;
  Use(std::move(sim));
  // Use sets simulated_ to null, so this must follow it.
  simulated_ = &result;
  return result;
}

void Desktop::Use(std::unique_ptr<desktop::Backend> backend) {
  windows_.Clear();
  queue_.Clear();
  timers_.Clear();
  atoms_.Clear();
  hotKeys_.Clear();
  input_ = InputState();
  shellHooks_.Clear();
  clipboard_ = ClipboardState();
  classes_.clear();
  foreground_ = kNoWindow;
  cursor_ = kNoCursor;
  backend_ = std::move(backend);
  simulated_ = nullptr;
}

void Desktop::SetCursor(HCURSOR cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  backend_->CursorShapeChanged(cursor);
}

SimBackend& Reset() { return Desktop::Instance().Reset(); }

}  // namespace desktop
