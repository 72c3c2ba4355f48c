#pragma once

#include <functional>
#include <optional>

#include "platform/desktop/SimBackend.h"
#include "platform/desktop/Types.h"

// Runs the desktop's loop on its virtual clock at a chosen speed against the
// real clock.
namespace tbhost {

// Something outside the desktop that a paced run's waits watch: while the
// loop waits for the real clock to catch up, ready() runs on the loop's
// thread each time descriptor is readable. Once interrupted() holds (a
// signal arrived), the waits end and the run finishes its slice at once.
struct OutsideWait {
  int descriptor = -1;
  std::function<void()> ready;
  std::function<bool()> interrupted;
};

// Runs the loop of the simulated desktop sim until the clock reaches end
// (nothing: no end) or finished() holds, keeping to speed virtual
// milliseconds per real millisecond (nothing: as fast as the machine runs).
// The pace is kept at every move of the clock, so the plug-in's own sleeps
// (the frames of an animation) take their real time too. The loop runs in
// slices of virtual time, and finished is asked between them, so a run may
// go on by up to one slice (a second at most) after it holds. A machine too
// slow for the speed runs behind it without sleeping.
//
// With an outside wait, the time the loop waits is spent in poll() on its
// descriptor rather than asleep, so what comes from outside is handled as it
// comes, on this thread, without busy waiting.
void RunPaced(desktop::SimBackend& sim, std::optional<desktop::Millis> end, std::optional<double> speed,
              const std::function<bool()>& finished, const OutsideWait& outside = {});

}  // namespace tbhost
