/*
 * Drives the host's player. State, bit rate, position and duration are properties read afresh on
 * request, while the transport commands are method calls without arguments or result.
 */
#include "host/HostPlayback.h"

namespace tb {
namespace {

enum Member : com::DISPID {
  kState = 1,
  kBitrate = 2,
  kPosition = 3,
  kDuration = 4,
  kPause = 8,
  kStop = 9,
  kNext = 10,
  kPrevious = 11,
  kPlay = 15,
};

}  // namespace

std::int32_t HostPlayback::State() const { return Get<std::int32_t>(kState); }
std::int32_t HostPlayback::Bitrate() const { return Get<std::int32_t>(kBitrate); }
std::int32_t HostPlayback::Position() const { return Get<std::int32_t>(kPosition); }
// Position is the one property here that is also written; the value goes out unchanged, in seconds
// rather than milliseconds.
void HostPlayback::SetPosition(std::int32_t seconds) const { Put(kPosition, seconds); }
std::int32_t HostPlayback::Duration() const { return Get<std::int32_t>(kDuration); }
void HostPlayback::Pause() const { Call<void>(kPause); }
void HostPlayback::Stop() const { Call<void>(kStop); }
void HostPlayback::Next() const { Call<void>(kNext); }
void HostPlayback::Previous() const { Call<void>(kPrevious); }
void HostPlayback::Play() const { Call<void>(kPlay); }

}  // namespace tb
