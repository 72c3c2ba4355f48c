#pragma once

#include <string>

#include "host/CMJTracks.h"
#include "host/HostPlayback.h"

// The now-playing files for people who show what plays in a live stream.
// With [NowPlaying] Folder= set in the main settings, each track change
// writes three files into that folder, each to a temporary file renamed over
// the old one, so a streaming program reading them never sees half a file:
//
//   nowplaying.json  the track's fields, the state, its duration and the
//                    position at the change
//   nowplaying.txt   the [NowPlaying] Template in the token language
//                    (default "<Artist> - <Name>")
//   nowplaying.png   the popup's picture of the change, when it has one
//
// Failures (a folder that cannot be written) are traced, not shown: the
// popup is what matters to the user. Runs on the UI thread.
namespace tb {

class CPopup;

// Writes the files for tracks (nothing without a current track or without a
// folder). popup may be null or hold no picture: the PNG is then left as
// it was.
void PublishNowPlaying(const CMJTracks& tracks, const HostPlayback& playback, const CPopup* popup);

// The JSON document of nowplaying.json for the values given.
struct NowPlayingFacts {
  std::string name{};
  std::string artist{};
  std::string album{};
  std::string genre{};
  std::string filename{};
  std::int32_t year = 0;
  std::int32_t number = 0;
  std::int32_t rating = 0;
  std::int32_t duration = 0;
  std::int32_t position = 0;
  // "playing", "paused" or "stopped".
  std::string state{};
};
std::string NowPlayingJson(const NowPlayingFacts& facts);

}  // namespace tb
