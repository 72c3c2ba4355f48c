#pragma once

#include <cstdint>

// Which track of the track set an object shows. The values are those of
// CMJTracks::Track.
namespace tb {

enum class TrackSelector : std::int32_t { kPrevious = 0, kCurrent = 1, kNext = 2 };

}  // namespace tb
