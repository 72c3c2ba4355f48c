#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/Point.h"

// The controller's process-wide state between StartUp and ShutDown. The work
// lock lives with the plug-in's shared state (plugin/PluginState.h), since
// the skins take it too.
namespace tb {

class CPopup;
class CSkinConfig;

struct ControllerState {
  // Set as the first step of ShutDown; a poll run that finds it set does
  // nothing.
  bool terminating = false;
  // Whether the system is a newer one (on the original platform: XP or
  // later), which picks the text objects' font quality. Every system this
  // builds for counts as newer.
  bool newerSystem = false;

  // The holders of the one popup and the one skin configuration (see
  // Holders.h); copies handed out keep an object alive after a release.
  std::shared_ptr<CPopup> popup;
  std::shared_ptr<CSkinConfig> config;

  // The track-change monitor: the current file at the last change (compared
  // without regard to case), its duration in seconds, and whether the
  // end-of-track popup was shown for it.
  std::string lastFilename;
  std::uint32_t trackDuration = 0;
  bool endPopupShown = false;
  // True only while the show hotkey is handled: lets the popup through the
  // full-screen rule.
  bool showHotkey = false;
  // The user dragged the popup: later showings go to the saved point
  // instead of the skin's position.
  bool moved = false;
  gfx::Point savedPosition;
  // The mouse was last seen over a rating, a volume or a track position
  // gauge: the next move off it draws the popup once more.
  bool ratingHovered = false;
  bool volumeHovered = false;
  bool positionHovered = false;

  static ControllerState& Instance();
  // Forgets everything, the publishers' memory and the media keys hook
  // included (tests).
  static void Reset();
};

}  // namespace tb
