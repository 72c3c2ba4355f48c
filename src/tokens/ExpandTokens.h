#pragma once

#include <string>
#include <string_view>

#include "host/CMJTracks.h"
#include "host/HostPlayback.h"
#include "tokens/ApplicationTokens.h"

// The template expander behind every text the plug-in shows or publishes
// about a track: skin texts and tooltips, the messenger line, the track log,
// pasted text, the playlist menu.
namespace tb {

// Expands templ for tracks into output, in this order:
//  1. the escapes (see DecodeEscapes), the result replacing output;
//  2. the fixed tokens of the current track (FixedTrackTokens);
//  3. the colour tokens (ColourTokens);
//  4. the playlist tokens (PlaylistTokens);
//  5. the playback tokens (PlaybackTokens), only when playback is not null:
//     otherwise they stay as typed;
//  6. the database field tokens (ReplaceFieldTokens), a name prefixed with
//     "previous." or "next." reading that track's field, "n/a" when the set
//     has no such track; each name goes through CheckFieldName;
//  7. the application tokens, in map order.
// Every step but 6 matches its tokens ignoring ASCII case and inserts values
// as they are: a value holding a token text is expanded only by a later step.
// Without a current track output is left exactly as it was passed.
// Host failures (com::ComError, E_POINTER included) end the expansion and
// pass to the caller; output then holds the text as far as it got.
void ExpandTokens(const CMJTracks& tracks, std::string_view templ, const ApplicationTokens& applicationTokens,
                  std::string& output, const HostPlayback& playback);

}  // namespace tb
