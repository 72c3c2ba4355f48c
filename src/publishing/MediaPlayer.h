#pragma once

#include <string_view>

#include "host/CMJTracks.h"

// The media-player publisher: keeps the current track in the registry key
// where media players keep their current metadata, for programs that read
// it. The values are REG_SZ in our registry store under HKEY_CURRENT_USER.
// It remembers the file name last seen and whether the values were last
// written or deleted, and touches the store only when that changes. Runs on
// the user-interface thread (the track monitor).
namespace tb {

inline constexpr std::string_view kMediaPlayerKey = "Software\\Microsoft\\MediaPlayer\\CurrentMetadata";

// With [Logging] SaveWMPMetadata on: a new file name (remembered at once),
// or a playing flag that disagrees with what the values say, writes the
// values when playing ("Title", "DurationString", "Author", "Album", in one
// rewrite of the store) and deletes them, "Name" too, when not. A key that
// cannot be opened is skipped, and counts as written or deleted all the
// same. Host failures pass to the caller.
void PublishMediaPlayer(const CMJTracks& tracks, bool playing);

// Forgets what was published (tests).
void ResetMediaPlayer();

}  // namespace tb
