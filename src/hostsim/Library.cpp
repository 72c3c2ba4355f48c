/*
 * Builds a Library from an INI file. ReadLibrary checks and loads the file, then gives its text to
 * a Reader, which looks values up through CIni and needs the text just to discover the freely
 * named field keys. Host, playback, mixer and playlist values come first, with the Library's own
 * defaults for what is absent, and the tracks follow, numbered from 1. Failures found here leave
 * as LibraryError, so no partly filled library is returned.
 */
#include "hostsim/Library.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "settings/CIni.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileText.h"

namespace hostsim {
namespace {

constexpr std::string_view kFieldPrefix = "Field.";

std::string TrackSection(std::int32_t n) { return "Track " + std::to_string(n); }

// Splits at commas, trims spaces and drops empty items: "Artist, ,Mood," gives "Artist" and
// "Mood".
std::vector<std::string> SplitList(std::string_view list) {
  std::vector<std::string> out;
  size_t start = 0;
  // The bound includes size() so that text ending in a comma gets a last, empty round; after the
  // final item start is size() + 1, which ends the loop before substr could be out of range.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view item = list.substr(start, end - start);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (!item.empty()) out.emplace_back(item);
    start = end + 1;
  }
  return out;
}

// The "Field.<name>" keys of each section, found by walking the file's lines
// in the same dialect the reads use.
using FieldKeys = std::map<std::string, std::set<std::string, text::LessNoCase>, text::LessNoCase>;

// Keys ahead of the first section are ignored, and so is a bare "Field." with no name behind it.
// Sections and keys compare without case, so repeated sections merge and a key repeated in other
// case counts once, in its first spelling.
FieldKeys FindFieldKeys(std::string_view content) {
  FieldKeys keys;
  std::string section;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    const tb::ProfileLine line = tb::ClassifyProfileLine(content.substr(start, end - start));
    start = end + 1;
    if (line.kind == tb::ProfileLine::Kind::Section) section = std::string(line.name);
    if (line.kind == tb::ProfileLine::Kind::Key && !section.empty() &&
        text::StartsWithNoCase(line.name, kFieldPrefix) && line.name.size() > kFieldPrefix.size()) {
      keys[section].emplace(line.name);
    }
  }
  return keys;
}

class Reader {
 public:
  Reader(const std::filesystem::path& path, std::string_view content)
      : ini_(path.string()), snapshot_(ini_), folder_(path.parent_path()), fieldKeys_(FindFieldKeys(content)) {}

  std::string Text(const std::string& section, const char* key, std::string_view def = {}) const {
    return ini_.GetString(section, key, def);
  }
  std::int32_t Int(const std::string& section, const char* key, std::int32_t def) const {
    return ini_.GetInt(section, key, def);
  }
  // Passes through the signed reader and back, so defaults survive unchanged, while a signed
  // result of -1 becomes 4294967295.
  std::uint32_t Unsigned(const std::string& section, const char* key, std::uint32_t def) const {
    return static_cast<std::uint32_t>(ini_.GetInt(section, key, static_cast<std::int32_t>(def)));
  }
  bool Flag(const std::string& section, const char* key, bool def) const { return ini_.GetBool(section, key, def); }
  bool Has(const std::string& section) const { return ini_.HasSection(section); }

  // An empty value returns early, since joining it would yield the folder itself. Backslashes are
  // turned before the path is built because not every platform treats them as separators:
  // "art\a.jpg" beside a file in /music becomes "/music/art/a.jpg".
  std::string Picture(const std::string& section, const char* key) const {
    std::string value = Text(section, key);
    if (value.empty()) return value;
    std::replace(value.begin(), value.end(), '\\', '/');
    const std::filesystem::path path(value);
    return path.is_absolute() ? value : (folder_ / path).lexically_normal().string();
  }

  Track ReadTrack(const std::string& s) const {
    Track t;
    t.filename = Text(s, "Filename");
    t.artist = Text(s, "Artist");
    t.album = Text(s, "Album");
    t.name = Text(s, "Name");
    t.duration = Int(s, "Duration", 0);
    t.genre = Text(s, "Genre");
    t.year = Int(s, "Year", 0);
    t.bitrate = Int(s, "Bitrate", 0);
    t.number = Int(s, "Number", 0);
    t.custom1 = Text(s, "Custom1");
    t.custom2 = Text(s, "Custom2");
    t.custom3 = Text(s, "Custom3");
    t.playCounter = Int(s, "PlayCounter", 0);
    t.rating = Int(s, "Rating", 0);
    t.type = Text(s, "Type");
    t.lyrics = Text(s, "Lyrics");
    t.notes = Text(s, "Notes");
    t.fileSize = Text(s, "FileSize");
    t.fileDate = Text(s, "FileDate");
    t.durationText = Text(s, "DurationText");
    t.lastPlayed = Text(s, "LastPlayed");
    t.image = Picture(s, "Image");
    // A size code is stored only when its key has a value; an empty entry would hide the general
    // picture for that code.
    for (const auto& [code, key] : {std::pair{3, "Image3"}, std::pair{4, "Image4"}, std::pair{5, "Image5"}}) {
      if (auto picture = Picture(s, key); !picture.empty()) t.images[code] = picture;
    }
    if (const auto it = fieldKeys_.find(s); it != fieldKeys_.end()) {
      // The whole key is used for the lookup, but the prefix is cut from the stored name:
      // "Field.Mood" is kept as "Mood".
      for (const auto& key : it->second) t.fields[key.substr(kFieldPrefix.size())] = Text(s, key.c_str());
    }
    return t;
  }

 private:
  tb::CIni ini_;
  // Built from ini_, so it must stay declared after it; members are initialized in declaration
  // order.
  tb::CIni::Snapshot snapshot_;
  std::filesystem::path folder_;
  FieldKeys fieldKeys_;
};

}  // namespace

Library ReadLibrary(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    throw LibraryError(LibraryError::Kind::kMissing, "the library file " + path.string() + " does not exist");
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  if (in) content << in.rdbuf();
  // An empty file passes, because copying no characters sets the fail bit on content and not on
  // in. Directories are tested separately since some platforms let them be opened as a stream.
  if (!in || in.bad() || std::filesystem::is_directory(path, ec)) {
    throw LibraryError(LibraryError::Kind::kUnreadable, "the library file " + path.string() + " cannot be read");
  }

  // The decoded text is a temporary that ends with this statement; that is enough because
  // FindFieldKeys copies the names it keeps.
  const Reader r(path, tb::DecodeProfileText(content.str()).utf8);
  Library library;
  library.versionMajor = r.Unsigned("Host", "VersionMajor", library.versionMajor);
  library.versionMinor = r.Unsigned("Host", "VersionMinor", library.versionMinor);
  library.versionBuild = r.Unsigned("Host", "VersionBuild", library.versionBuild);
  library.versionText = r.Text("Host", "VersionText", library.versionText);
  const std::string fields = r.Text("Host", "Fields");
  // A missing or empty list selects the standard names, whereas a lone "," is not empty and gives
  // no names at all.
  library.fieldNames = fields.empty() ? StandardFieldNames() : SplitList(fields);

  library.state = r.Int("Playback", "State", library.state);
  // Widened before multiplying, as 3000000 seconds would already overflow 32 bits in milliseconds.
  library.positionMs = std::int64_t{r.Int("Playback", "Position", 0)} * 1000;
  library.bitrate = r.Int("Playback", "Bitrate", library.bitrate);

  library.volume = r.Int("Mixer", "Volume", library.volume);
  library.mute = r.Flag("Mixer", "Mute", library.mute);

  library.playlistPosition = r.Int("Playlist", "Position", library.playlistPosition);
  const std::int32_t count = r.Int("Playlist", "Count", -1);
  const auto tooLarge = [&path] {
    return LibraryError(LibraryError::Kind::kTooLarge, "the library file " + path.string() + " holds more than " +
                                                           std::to_string(kMaxLibraryTracks) + " tracks");
  };
  if (count > kMaxLibraryTracks) throw tooLarge();
  // A negative count, the default included, means reading until a numbered section is missing:
  // with Track 1, 2 and 4 the result is two tracks. With a count of 3 the same file gives three,
  // the last one empty. The limit is tested again inside because the uncounted form has no total
  // to check beforehand.
  for (std::int32_t n = 1; count < 0 ? r.Has(TrackSection(n)) : n <= count; ++n) {
    if (n > kMaxLibraryTracks) throw tooLarge();
    library.tracks.push_back(r.ReadTrack(TrackSection(n)));
  }
  return library;
}

}  // namespace hostsim
