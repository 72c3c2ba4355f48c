#pragma once

#include <memory>

#include "platform/desktop/Backend.h"
#include "platform/desktop/SimBackend.h"

// The process's one desktop: the backend in use and the window core's state.
// It starts on a fresh simulated backend; Reset gives tests and the headless
// host a clean one (no windows, no timers, no queued messages, time zero).
namespace desktop {

class Desktop {
 public:
  static Desktop& Instance();

  desktop::Backend& CurrentBackend() { return *backend_; }

  // The simulated backend when it is the one in use, otherwise null.
  SimBackend* Simulated() { return simulated_; }

  // Discards every window, timer and queued message and installs a fresh
  // simulated backend, which it returns.
  SimBackend& Reset();

  // Installs another backend after discarding the core's state as Reset does.
  void Use(std::unique_ptr<desktop::Backend> backend);

 private:
  Desktop();

  std::unique_ptr<desktop::Backend> backend_;
  SimBackend* simulated_ = nullptr;
};

// Shorthand for Desktop::Instance().Reset().
SimBackend& Reset();

}  // namespace desktop
