#include "hostsim/Library.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

namespace hostsim {
namespace {

// A library file's sections: names and keys compared ignoring case, the
// last of duplicate keys winning, as profile files read.
using Section = std::map<std::string, std::string, text::LessNoCase>;
using Sections = std::map<std::string, Section, text::LessNoCase>;

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

Sections ParseSections(std::string_view text) {
  Sections sections;
  Section* current = nullptr;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const auto close = line.find(']');
      if (close == std::string_view::npos) continue;
      current = &sections[std::string(Trim(line.substr(1, close - 1)))];
      continue;
    }
    const auto equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos) continue;
    (*current)[std::string(Trim(line.substr(0, equals)))] = std::string(Trim(line.substr(equals + 1)));
  }
  return sections;
}

const Section& Find(const Sections& sections, const std::string& name) {
  static const Section kEmpty;
  const auto it = sections.find(name);
  return it == sections.end() ? kEmpty : it->second;
}

std::string Text(const Section& section, const char* key, std::string fallback = {}) {
  const auto it = section.find(key);
  return it == section.end() ? fallback : it->second;
}

template <class N>
N Number(const Section& section, const char* key, N fallback) {
  const auto it = section.find(key);
  if (it == section.end()) return fallback;
  N value{};
  const auto& s = it->second;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() ? value : fallback;
}

bool Flag(const Section& section, const char* key, bool fallback) {
  const auto it = section.find(key);
  if (it == section.end()) return fallback;
  for (const char* yes : {"1", "true", "yes", "on"}) {
    if (text::EqualsNoCase(it->second, yes)) return true;
  }
  return false;
}

std::string Picture(const Section& section, const char* key, const std::filesystem::path& folder) {
  std::string value = Text(section, key);
  if (value.empty()) return value;
  const std::filesystem::path path(value);
  return path.is_absolute() ? value : (folder / path).lexically_normal().string();
}

std::vector<std::string> SplitList(std::string_view list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    const auto item = Trim(list.substr(start, end - start));
    if (!item.empty()) out.emplace_back(item);
    start = end + 1;
  }
  return out;
}

Track ReadTrack(const Section& s, const std::filesystem::path& folder) {
  Track t;
  t.filename = Text(s, "Filename");
  t.artist = Text(s, "Artist");
  t.album = Text(s, "Album");
  t.name = Text(s, "Name");
  t.duration = Number<std::int32_t>(s, "Duration", 0);
  t.genre = Text(s, "Genre");
  t.year = Number<std::int32_t>(s, "Year", 0);
  t.bitrate = Number<std::int32_t>(s, "Bitrate", 0);
  t.number = Number<std::int32_t>(s, "Number", 0);
  t.custom1 = Text(s, "Custom1");
  t.custom2 = Text(s, "Custom2");
  t.custom3 = Text(s, "Custom3");
  t.playCounter = Number<std::int32_t>(s, "PlayCounter", 0);
  t.rating = Number<std::int32_t>(s, "Rating", 0);
  t.type = Text(s, "Type");
  t.lyrics = Text(s, "Lyrics");
  t.notes = Text(s, "Notes");
  t.fileSize = Text(s, "FileSize");
  t.fileDate = Text(s, "FileDate");
  t.durationText = Text(s, "DurationText");
  t.lastPlayed = Text(s, "LastPlayed");
  t.image = Picture(s, "Image", folder);
  for (const auto& [code, key] : {std::pair{3, "Image3"}, std::pair{4, "Image4"}, std::pair{5, "Image5"}}) {
    if (auto picture = Picture(s, key, folder); !picture.empty()) t.images[code] = picture;
  }
  constexpr std::string_view kFieldPrefix = "Field.";
  for (const auto& [key, value] : s) {
    if (text::StartsWithNoCase(key, kFieldPrefix) && key.size() > kFieldPrefix.size()) {
      t.fields[key.substr(kFieldPrefix.size())] = value;
    }
  }
  return t;
}

}  // namespace

Library ParseLibrary(std::string_view text, const std::filesystem::path& folder) {
  const Sections sections = ParseSections(text);
  Library library;
  const Section& host = Find(sections, "Host");
  library.versionMajor = Number<std::uint32_t>(host, "VersionMajor", library.versionMajor);
  library.versionMinor = Number<std::uint32_t>(host, "VersionMinor", library.versionMinor);
  library.versionBuild = Number<std::uint32_t>(host, "VersionBuild", library.versionBuild);
  library.versionText = Text(host, "VersionText", library.versionText);
  library.fieldNames = host.contains("Fields") ? SplitList(Text(host, "Fields")) : StandardFieldNames();

  const Section& playback = Find(sections, "Playback");
  library.state = Number<std::int32_t>(playback, "State", library.state);
  library.positionMs = std::int64_t{Number<std::int32_t>(playback, "Position", 0)} * 1000;
  library.bitrate = Number<std::int32_t>(playback, "Bitrate", library.bitrate);

  const Section& mixer = Find(sections, "Mixer");
  library.volume = Number<std::int32_t>(mixer, "Volume", library.volume);
  library.mute = Flag(mixer, "Mute", library.mute);

  const Section& playlist = Find(sections, "Playlist");
  library.playlistPosition = Number<std::int32_t>(playlist, "Position", library.playlistPosition);
  const std::int32_t count = Number<std::int32_t>(playlist, "Count", -1);
  for (std::int32_t n = 1; count < 0 ? sections.contains("Track " + std::to_string(n)) : n <= count; ++n) {
    library.tracks.push_back(ReadTrack(Find(sections, "Track " + std::to_string(n)), folder));
  }
  return library;
}

Library ReadLibrary(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    throw LibraryError(LibraryError::Kind::kMissing, "the library file " + path.string() + " does not exist");
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  if (in) content << in.rdbuf();
  if (!in || in.bad() || std::filesystem::is_directory(path, ec)) {
    throw LibraryError(LibraryError::Kind::kUnreadable, "the library file " + path.string() + " cannot be read");
  }
  return ParseLibrary(content.str(), path.parent_path());
}

}  // namespace hostsim
