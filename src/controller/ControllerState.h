#pragma once

// The controller's process-wide state between StartUp and ShutDown. The work
// lock lives with the plug-in's shared state (plugin/PluginState.h), since
// the skins take it too.
namespace tb {

struct ControllerState {
  // Set as the first step of ShutDown; a poll run that finds it set does
  // nothing.
  bool terminating = false;
  // Whether the system is a newer one (on the original platform: XP or
  // later), which picks the text objects' font quality. Every system this
  // builds for counts as newer.
  bool newerSystem = false;

  static ControllerState& Instance();
  // Forgets everything (tests).
  static void Reset();
};

}  // namespace tb
