/*
 * Holds the plug-in's reference to the host and hands out the host's objects. AttachHost fills
 * HostState; after that each getter copies the reference and makes one guarded call on it, and
 * CurrentTracks uses the playlist to read the current file and its neighbours. Failures in the
 * getters are shown to the user and then raised to the caller.
 */
#include "host/HostAccess.h"

#include <cstdint>

#include "host/CrashGuard.h"
#include "platform/com/ComError.h"
#include "plugin/Trace.h"

namespace tb {
namespace {

HostAutomation HostReference() {
  HostAutomation host = HostState::Instance().host;
  if (!host) {
    ShowStop("Trying to get a NULL pointer!");
    throw com::ComError(com::E_POINTER, "the plug-in has no host");
  }
  return host;
}

// The null check in HostReference runs outside the guard, so a missing host shows its own message
// and not this one as well.
template <class R>
R GuardedGet(const char* message, R (HostAutomation::*member)() const) {
  const HostAutomation host = HostReference();
  return CrashGuarded(message, [&] { return (host.*member)(); });
}

}  // namespace

void AttachHost(HostAutomation host) {
  HostState& state = HostState::Instance();
  // Stored before the checks, so if reading the version throws, the reference stays until
  // DetachHost or another attach.
  state.host = std::move(host);
  if (!state.host) throw com::ComError(com::E_POINTER, "Init gave no host automation object");
  const HostVersion version = state.host.Version();
  if (!version) throw com::ComError(com::E_POINTER, "the host has no version object");
  state.version.major = static_cast<std::uint32_t>(version.Major());
  state.version.minor = static_cast<std::uint32_t>(version.Minor());
  state.version.build = static_cast<std::uint32_t>(version.Build());
  state.version.text = version.Text();
  Trace("host version %u.%u.%u (%s)", state.version.major, state.version.minor, state.version.build,
        state.version.text.c_str());
}

// Drops just the reference; the version details remain readable.
void DetachHost() { HostState::Instance().host = HostAutomation(); }

const HostVersionInfo& AttachedHostVersion() { return HostState::Instance().version; }

HostPlayback Playback() {
  return GuardedGet("Crash while trying to get the playback object!", &HostAutomation::Playback);
}

HostPlaylist CurrentPlaylist() {
  return GuardedGet("Crash while trying to get the current playlist object!", &HostAutomation::CurrentPlaylist);
}

HostMixer Mixer() { return GuardedGet("Crash while trying to get the mixer object!", &HostAutomation::Mixer); }

HostFieldInfo FieldInfo() {
  return GuardedGet("Crash while trying to get the field object!", &HostAutomation::FieldInfo);
}

CMJTracks CurrentTracks() {
  std::int32_t position = 0;
  std::int32_t count = 0;
  try {
    const HostPlaylist playlist = CurrentPlaylist();
    if (!playlist) throw com::ComError(com::E_POINTER, "the host has no current playlist");
    count = playlist.Count();
    position = playlist.Position();
    // Compared unsigned, so that a negative position counts as past the end.
    if (count == 0 || static_cast<std::uint32_t>(position) >= static_cast<std::uint32_t>(count)) {
      // With 10 files, position -1 converts to 4294967295 and ends here. This constructor also
      // empties the last-played cache, which a default CMJTracks would leave alone.
      return CMJTracks(HostFile(), HostFile(), HostFile(), 0, 0);
    }
    HostFile current = playlist.File(position);
    HostFile previous = position > 0 ? playlist.File(position - 1) : HostFile();
    HostFile next = position < count - 1 ? playlist.File(position + 1) : HostFile();
    // Positions count from 0 and offsets from 1: position 0 of 12 gives offset 1, a null previous
    // file and file 1 as the next.
    return CMJTracks(std::move(current), std::move(previous), std::move(next), position + 1, count);
  } catch (...) {
    // Position and count show how far the reading got; both are still 0 when no playlist was
    // obtained.
    ShowStop(FormatMessage("%s %d %d", "Crash while trying to get the currently playing track!", position, count));
    throw;
  }
}

}  // namespace tb
