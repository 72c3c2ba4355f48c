/*
 * Keeps the shared state in one function-local static, built on first use, which the menu guard
 * and LockWork reach through Plugin().
 */
#include "plugin/PluginState.h"

namespace tb {

PluginState& PluginState::Instance() {
  static PluginState state;
  return state;
}

// The assignment destroys the old work lock, so no thread may hold it now.
void PluginState::Reset() { Instance() = PluginState(); }

PluginState& Plugin() { return PluginState::Instance(); }

MenuOpenGuard::MenuOpenGuard() { Plugin().menuOpen = true; }

MenuOpenGuard::~MenuOpenGuard() { Plugin().menuOpen = false; }

std::unique_lock<std::recursive_mutex> LockWork() {
  std::recursive_mutex* lock = Plugin().workLock.get();
  return lock != nullptr ? std::unique_lock<std::recursive_mutex>(*lock) : std::unique_lock<std::recursive_mutex>();
}

}  // namespace tb
