/*
 * Keeps the one process-wide host state, created on first use.
 */
#include "host/HostState.h"

namespace tb {

HostState& HostState::Instance() {
  static HostState state;
  return state;
}

void HostState::Reset() { Instance() = HostState(); }

}  // namespace tb
