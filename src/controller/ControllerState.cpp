#include "controller/ControllerState.h"

namespace tb {

ControllerState& ControllerState::Instance() {
  static ControllerState state;
  return state;
}

void ControllerState::Reset() { Instance() = ControllerState(); }

}  // namespace tb
