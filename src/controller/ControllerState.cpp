/*
 * Keeps the controller's state in one static object, created on first use, and resets it together
 * with the publishers.
 */
#include "controller/ControllerState.h"

#include "popup/CPopup.h"
#include "publishing/MediaKeys.h"
#include "publishing/MediaPlayer.h"
#include "publishing/Messenger.h"
#include "publishing/TrackLog.h"
#include "skins/CSkinConfig.h"

namespace tb {

ControllerState& ControllerState::Instance() {
  static ControllerState state;
  return state;
}

void ControllerState::Reset() {
  // Assigned in place, so references from Instance stay valid; the popup and configuration holders
  // are released.
  Instance() = ControllerState();
  RemoveMediaKeys();
  ResetMessenger();
  ResetMediaPlayer();
  ResetTrackLog();
}

}  // namespace tb
