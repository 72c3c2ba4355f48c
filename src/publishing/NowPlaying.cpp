/*
 * Writes the current track to files as JSON, as templated text and as a PNG picture.
 * PublishNowPlaying gathers the host's values into NowPlayingFacts, which NowPlayingJson formats
 * without touching the host. Every file goes through Write, where a failure is traced and does not
 * keep the following files from being tried.
 */
#include "publishing/NowPlaying.h"

#include <cstdio>
#include <filesystem>

#include "host/HostFile.h"
#include "platform/files/AtomicFile.h"
#include "platform/imaging/PngCodec.h"
#include "popup/CPopup.h"
#include "plugin/Trace.h"
#include "settings/Settings.h"
#include "tokens/ApplicationTokens.h"
#include "tokens/ExpandTokens.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// text as a JSON string with its quotes. Host texts arrive as valid UTF-8,
// so only quotes, backslashes and control characters need escapes.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of "é" are negative and would pass the test below 0x20; the
    // unsigned value keeps UTF-8 text out of the escapes.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

const char* StateName(std::int32_t state) {
  if (state == 2) return "playing";
  if (state == 1) return "paused";
  // Any state number other than 1 and 2 ends up here, including the 0 that stands in when there is
  // no playback object.
  return "stopped";
}

void Write(const fs::path& path, std::string_view data) {
  if (const std::error_code error = files::WriteAtomically(path.string(), data); error) {
    Trace("now playing: %s", files::Describe(path.string(), error).c_str());
  }
}

}  // namespace

std::string NowPlayingJson(const NowPlayingFacts& facts) {
  const std::pair<const char*, std::string> texts[] = {
      {"name", facts.name},   {"artist", facts.artist},     {"album", facts.album},
      {"genre", facts.genre}, {"filename", facts.filename}, {"state", facts.state},
  };
  const std::pair<const char*, std::int32_t> numbers[] = {
      {"year", facts.year},         {"number", facts.number},     {"rating", facts.rating},
      {"duration", facts.duration}, {"position", facts.position},
  };
  std::string json = "{";
  for (const auto& [key, value] : texts) json += Quoted(key) + ": " + Quoted(value) + ", ";
  for (const auto& [key, value] : numbers) json += Quoted(key) + ": " + std::to_string(value) + ", ";
  // Each entry ends with a comma and a space, and JSON allows no comma after the last one. Cutting
  // two characters is valid because the arrays above are never empty.
  json.resize(json.size() - 2);
  return json + "}\n";
}

void PublishNowPlaying(const CMJTracks& tracks, const HostPlayback& playback, const CPopup* popup) {
  const Settings& s = TheSettings();
  // A null track is ruled out before any of its fields is read.
  if (s.NowPlayingFolder.empty() || tracks.Current().IsNull()) return;
  const fs::path folder(s.NowPlayingFolder);
  const HostFile& file = tracks.Current();
  NowPlayingFacts facts{.name = file.Name(),
                        .artist = file.Artist(),
                        .album = file.Album(),
                        .genre = file.Genre(),
                        .filename = tracks.Filename(),
                        .year = file.Year(),
                        .number = file.TrackNumber(),
                        .rating = file.Rating(),
                        .duration = file.Duration(),
                        .position = playback ? playback.Position() : 0,
                        .state = StateName(playback ? playback.State() : 0)};
  Write(folder / "nowplaying.json", NowPlayingJson(facts));

  std::string text;
  ExpandTokens(tracks, s.NowPlayingTemplate, TheApplicationTokens(), text, playback);
  Write(folder / "nowplaying.txt", text + "\n");

  if (popup != nullptr && popup->PictureValid()) {
    const std::vector<std::uint8_t> png = imaging::EncodePng(popup->Picture().Image(), imaging::PngCompression::kFast);
    // The explicit size matters, as PNG data contains zero bytes that would end a C string early.
    Write(folder / "nowplaying.png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  }
}

}  // namespace tb
