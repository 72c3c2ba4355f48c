#pragma once

#include <memory>
#include <mutex>

// The controller's process-wide state between StartUp and ShutDown.
namespace tb {

struct ControllerState {
  // The work lock: held by each poll run, by ShutDown and while a skin's
  // rendering is saved. Re-entrant for its owning thread. Exists from the
  // first step of StartUp to the last step of ShutDown.
  std::unique_ptr<std::recursive_mutex> workLock;
  // Set as the first step of ShutDown; a poll run that finds it set does
  // nothing.
  bool terminating = false;

  static ControllerState& Instance();
  // Forgets everything (tests).
  static void Reset();
};

}  // namespace tb
