/*
 * Swaps the registry's store and the environment variable together, and resets the registry at
 * both ends.
 */
#include "support/ScopedRegistry.h"

#include <cstdlib>

#include "platform/registry/Registry.h"

namespace testsupport {

ScopedRegistry::ScopedRegistry() : store_(dir_.Path() / "registry.ini") {
  if (const char* env = std::getenv("TUNEBEACON_REGISTRY")) previousEnv_ = env;
  ::setenv("TUNEBEACON_REGISTRY", store_.c_str(), 1);
  registry::Reset();
  registry::SetStorePath(store_);
  // The lambda holds its own share of the vector, so the messages have a place to go as long as
  // the reporter exists.
  registry::SetReporter([reports = reports_](const std::string& message) { reports->push_back(message); });
}

ScopedRegistry::~ScopedRegistry() {
  registry::Reset();
  if (previousEnv_) {
    ::setenv("TUNEBEACON_REGISTRY", previousEnv_->c_str(), 1);
  } else {
    ::unsetenv("TUNEBEACON_REGISTRY");
  }
}

}  // namespace testsupport
