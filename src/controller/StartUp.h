#pragma once

#include <cstdint>

#include "host/HostAutomation.h"

// Bringing the plug-in to life from the host's first Init, and taking it
// down from the first Terminate.
namespace tb {

// In this order: creates the work lock, attaches to the host (keeps the
// reference, reads its version), sets the newer-system flag, then loads the
// settings (LoadSettings), which hands each feature its part of the main
// settings file and arms the poll timer; last it arms the one-shot font
// warm-up timer, whose tick, as soon as the loop is idle, starts the font
// system and preloads the chosen skin with its fonts (CSkinConfig::Preload,
// which shows nothing) so that the first popup waits for neither. A failure ends
// start-up at the step that failed (the steps before stay done) and is
// raised to the caller; a null host raises E_POINTER. With the debug trace
// on, the trace shows the host's version and the current track.
void StartUp(HostAutomation host);

constexpr std::uintptr_t kFontWarmUpTimerId = 2;

// Under the work lock: sets the terminating flag, empties the skin lists,
// kills the poll and font warm-up timers and releases the popup and the skin configuration (a
// failure there is discarded and the next step runs), clears the hotkeys,
// removes the media keys hook and tells the messengers that nothing plays;
// then releases the host and deletes the lock. Any other failure ends
// ShutDown at that step. Also runs when StartUp never did. Never lets a
// failure out.
void ShutDown();

}  // namespace tb
