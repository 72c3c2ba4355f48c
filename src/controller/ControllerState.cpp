#include "controller/ControllerState.h"

#include "popup/CPopup.h"
#include "skins/CSkinConfig.h"

namespace tb {

ControllerState& ControllerState::Instance() {
  static ControllerState state;
  return state;
}

void ControllerState::Reset() { Instance() = ControllerState(); }

}  // namespace tb
