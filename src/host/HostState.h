#pragma once

#include <cstdint>
#include <string>

#include "host/HostAutomation.h"

// The plug-in's process-wide knowledge of its host: the root object from
// Init (set at start-up, released at shutdown), the version read once when
// attaching, and the last-played cache of the track set (see CMJTracks). It
// is touched only on the host's UI thread.
namespace tb {

struct HostVersionInfo {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
  std::string text;

  friend bool operator==(const HostVersionInfo&, const HostVersionInfo&) = default;
};

// The last-played text of the current file as it was when its filename was
// first seen, so that it shows the play before this one.
struct LastPlayedCache {
  std::string filename;
  std::string text;
};

struct HostState {
  static HostState& Instance();

  HostAutomation host;
  HostVersionInfo version;
  LastPlayedCache lastPlayed;

  // Releases the host and forgets the version and the cache (tests).
  static void Reset();
};

}  // namespace tb
