#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/AsciiCase.h"

// What the substitute host holds: its version, its database fields, the
// player, the mixer and one playlist of tracks. Tests build one in code; the
// apps read one from a library file (see ReadLibrary).
namespace hostsim {

// How long the player plays a track without a length (a stream, or a file
// whose Duration is missing, 0 or less) before it goes on to the next, so a
// playlist always comes to an end. Its Duration is still reported as it is.
inline constexpr std::int64_t kStreamPlayMs = 180000;

// The most tracks a library holds; a file that counts more is refused.
inline constexpr std::int32_t kMaxLibraryTracks = 10000;

struct Track {
  std::string filename;
  std::string artist;
  std::string album;
  std::string name;
  std::int32_t duration = 0;
  std::string genre;
  std::int32_t year = 0;
  std::int32_t bitrate = 0;
  std::int32_t number = 0;
  std::string custom1;
  std::string custom2;
  std::string custom3;
  std::int32_t playCounter = 0;
  std::int32_t rating = 0;
  std::string type;
  std::string lyrics;
  std::string notes;
  std::string fileSize;
  std::string fileDate;
  // Empty: the host formats the duration itself ("m:ss").
  std::string durationText;
  std::string lastPlayed;
  // The picture for every size code, unless images names one for the code.
  std::string image;
  std::map<std::int32_t, std::string> images;
  // Further database fields by name.
  std::map<std::string, std::string, text::LessNoCase> fields;
};

struct Library {
  std::uint32_t versionMajor = 12;
  std::uint32_t versionMinor = 0;
  std::uint32_t versionBuild = 0;
  std::string versionText = "12.0.0";
  // The database field names the field information lists.
  std::vector<std::string> fieldNames;

  // 2 playing, 0 stopped, 1 paused.
  std::int32_t state = 0;
  // The playing position in milliseconds (the host reports whole seconds).
  std::int64_t positionMs = 0;
  // Bit rate of what plays; 0 sends the reader to the file's own.
  std::int32_t bitrate = 0;

  std::int32_t volume = 50;
  bool mute = false;

  // 0-based; may be -1 or the count when nothing is current.
  std::int32_t playlistPosition = 0;
  std::vector<Track> tracks;

  // The last-played text a track gets when it starts playing.
  std::string nowText = "Today";
};

// The names of the fields every track has, in the order the field
// information lists them when a library names none.
const std::vector<std::string>& StandardFieldNames();

class LibraryError : public std::runtime_error {
 public:
  enum class Kind { kMissing, kUnreadable, kTooLarge };
  LibraryError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind GetKind() const { return kind_; }

 private:
  Kind kind_;
};

// Reads a library file (an INI file in the plug-in's profile-file dialect):
//
//   [Host]      VersionMajor, VersionMinor, VersionBuild, VersionText, Fields (comma-separated)
//   [Playback]  State, Position (s), Bitrate
//   [Mixer]     Volume, Mute
//   [Playlist]  Position (0-based, may be -1), Count (tracks [Track 1] ... [Track Count])
//   [Track N]   Filename, Artist, Album, Name, Duration, Genre, Year, Bitrate, Number,
//               Custom1..3, PlayCounter, Rating, Type, Lyrics, Notes, FileSize, FileDate,
//               DurationText, LastPlayed, Image, Image3, Image4, Image5, Field.<name>
//
// Missing sections and keys give the defaults above (so a library without
// [Playback] State=2 does not play); without Count the tracks are the
// [Track N] sections numbered on from 1, and a Track section that Count
// names but the file lacks is an empty track. A track without a positive
// Duration plays for kStreamPlayMs. Picture paths may use '\' or '/';
// relative ones are taken from the file's folder. Raises LibraryError when
// the file does not exist or cannot be read, or when Count (or the number of
// sections) is more than kMaxLibraryTracks.
Library ReadLibrary(const std::filesystem::path& path);

}  // namespace hostsim
