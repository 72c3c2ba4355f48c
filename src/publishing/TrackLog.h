#pragma once

#include <memory>
#include <string>

#include "host/CMJTracks.h"
#include "settings/CIni.h"

// The track log: a text file of the latest tracks, newest first, one line
// each (an expanded template, with the local date and time before it unless
// PrefixTimestamp is off), written at each track change or, with an
// on-demand hotkey, at each press. With each entry the track's cover can be
// written as a JPEG next to the log (or to a new temporary file), and a
// program or document chosen by the user opened with the log's name and the
// picture's. Runs on the user-interface thread. Lines end in LF; old lines
// ending in CR LF are read as one line.
namespace tb {

class CSkinObjectThumbnail;

// Builds the thumbnail object from the section of the main settings file
// that [Logging] Thumbnail names (none when it is empty), once at start-up.
// Image paths in the section are taken relative to the settings file's
// folder.
void LoadTrackLogThumbnail(const CIni& ini, const std::string& section);

// Writes one entry for the current file of tracks, with [General]
// EnableLogging on and Filename and Tokens set; with an OnDemandHotKey only
// when onDemand is true. The new log is written beside the old one and
// renamed over it: the new line, then the old lines, at most MaxEntries − 1
// of them (all when MaxEntries is 0 or less), each kept whole however long,
// copied as a stream. A log that cannot be read counts as empty; one that
// cannot be written stays as it was (no temporary file is left), and the
// thumbnail and the script still follow. Host failures pass to the caller.
void LogTrack(const CMJTracks& tracks, bool onDemand);

// Forgets the thumbnail object (tests, shutdown).
void ResetTrackLog();

}  // namespace tb
