#pragma once

#include <functional>
#include <optional>

#include "platform/desktop/SimBackend.h"
#include "platform/desktop/Types.h"

// Runs the desktop's loop on its virtual clock at a chosen speed against the
// real clock.
namespace tbhost {

// Runs the loop of the simulated desktop sim until the clock reaches end
// (nothing: no end) or finished() holds, keeping to speed virtual
// milliseconds per real millisecond (nothing: as fast as the machine runs).
// The pace is kept at every move of the clock, so the plug-in's own sleeps
// (the frames of an animation) take their real time too. The loop runs in
// slices of virtual time, and finished is asked between them, so a run may
// go on by up to one slice (a second at most) after it holds. A machine too
// slow for the speed runs behind it without sleeping.
void RunPaced(desktop::SimBackend& sim, std::optional<desktop::Millis> end, std::optional<double> speed,
              const std::function<bool()>& finished);

}  // namespace tbhost
