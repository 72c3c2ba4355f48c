/*
 * Converts a player's metadata map into the track record the host objects answer from.
 * TrackFromMetadata reads each entry through small helpers: texts go through CleanText, numbers
 * through Real. A missing entry or one of an unexpected type gives an empty text, a zero or an
 * unset field, not an error. FileUrlPath turns file URLs into paths for the track's filename, and
 * ArtUrl and TrackId expose single entries.
 */
#include "mprishost/Metadata.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace mprishost {
namespace {

constexpr std::string_view kFileScheme = "file://";

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
size_t SequenceLength(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads the first byte unchecked, so text must not be empty; the loop in CleanText sees to that.
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // The usual range of a second byte. Some lead bytes narrow it: E0 and F0 to exclude overlong
  // forms, ED to exclude surrogates, F4 to stay within U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 are left out because they could only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is malformed, and this test also keeps the reads
  // below in bounds.
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// The pointer leads into the map, so it is valid only while that entry exists. It is null when the
// key is missing or holds something other than a single text.
const std::string* Text(const MetaMap& metadata, std::string_view key) {
  const auto it = metadata.find(key);
  return it == metadata.end() ? nullptr : std::get_if<std::string>(&it->second);
}

// A text, or a list of texts joined with "; ".
std::string Joined(const MetaMap& metadata, std::string_view key) {
  const auto it = metadata.find(key);
  if (it == metadata.end()) return {};
  if (const auto* text = std::get_if<std::string>(&it->second)) return CleanText(*text);
  const auto* list = std::get_if<std::vector<std::string>>(&it->second);
  if (list == nullptr) return {};
  std::string joined;
  for (const std::string& item : *list) {
    // Empty items leave no stray separator: "A", "" and "B" give "A; B".
    if (item.empty()) continue;
    if (!joined.empty()) joined += "; ";
    joined += item;
    // Bounds the work for a very long list, whose tail would not be kept.
    if (joined.size() > kMaxTextBytes) break;
  }
  return CleanText(joined);
}

std::string Single(const MetaMap& metadata, std::string_view key) {
  const std::string* text = Text(metadata, key);
  return text != nullptr ? CleanText(*text) : std::string();
}

// Accepts a whole number, a finite real or a text that begins with a number, since players differ
// in the type they send.
std::optional<double> Real(const MetaMap& metadata, std::string_view key) {
  const auto it = metadata.find(key);
  if (it == metadata.end()) return std::nullopt;
  if (const auto* whole = std::get_if<std::int64_t>(&it->second)) return static_cast<double>(*whole);
  if (const auto* real = std::get_if<double>(&it->second); real != nullptr && std::isfinite(*real)) return *real;
  if (const auto* text = std::get_if<std::string>(&it->second)) {
    double value = 0;
    // Parsing stops at the first character that does not fit, so "3/12" gives 3. A leading blank
    // or '+' makes it fail.
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars also accepts "inf" and "nan", which the last test rejects.
    if (ec == std::errc() && end != text->data() && std::isfinite(value)) return value;
  }
  return std::nullopt;
}

// A whole number within 32 bits, 0 when missing or out of range.
std::int32_t Whole(const MetaMap& metadata, std::string_view key) {
  const auto value = Real(metadata, key);
  // Checked before the cast, because converting a double outside the target's range is undefined.
  // Within it the fraction is dropped, so 3.9 gives 3.
  if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return static_cast<std::int32_t>(*value);
}

// Takes the year from a date that starts with it: "2004-05-01" gives 2004, while "May 2004" gives
// 0. With four digits assured, stoi cannot throw.
std::int32_t YearOf(const std::string& date) {
  if (date.size() < 4 || !std::all_of(date.begin(), date.begin() + 4, [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  return std::stoi(date.substr(0, 4));
}

std::string ExtensionOf(const std::string& filename) {
  const auto slash = filename.find_last_of('/');
  const auto dot = filename.find_last_of('.');
  // A dot before the last slash belongs to a folder: "/music/v1.2/song" has no extension,
  // "/music/song.mp3" has "mp3".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return filename.substr(dot + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// These names must match the keys that TrackFromMetadata fills in track.fields.
const std::vector<std::string>& ExtraFieldNames() {
  static const std::vector<std::string> kNames = {"Album Artist", "Disc Number", "Comment", "Composer", "URL"};
  return kNames;
}

// Replaces each malformed byte with U+FFFD and cuts only between characters. With a limit of 4,
// "abc" followed by a two-byte character gives "abc", as the whole character would need 5 bytes.
std::string CleanText(std::string_view text, size_t maxBytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string clean;
  clean.reserve(std::min(text.size(), maxBytes));
  while (!text.empty()) {
    const size_t length = SequenceLength(text);
    const std::string_view piece = length == 0 ? kReplacement : text.substr(0, length);
    if (clean.size() + piece.size() > maxBytes) break;
    clean += piece;
    // A bad byte is skipped alone, so a valid character right after it is kept.
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return clean;
}

std::string FileUrlPath(std::string_view url) {
  if (url.substr(0, kFileScheme.size()) != kFileScheme) return {};
  std::string_view rest = url.substr(kFileScheme.size());
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos) return {};
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") return {};
  rest.remove_prefix(slash);
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    // A '%' without two hex digits after it is kept as it stands. "%41" gives 4 * 16 + 1 = 65, the
    // letter A.
    if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 && HexDigit(rest[i + 2]) >= 0) {
      const char decoded = static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
      // A NUL would cut the path short wherever it is used.
      if (decoded == '\0') return {};
      path += decoded;
      i += 2;
    } else {
      path += rest[i];
    }
  }
  // Comes after decoding, because a character such as "%C3%A9" is complete only once both of its
  // bytes are there.
  return CleanText(path);
}

std::string TrackId(const MetaMap& metadata) { return Single(metadata, "mpris:trackid"); }

std::string ArtUrl(const MetaMap& metadata) { return Single(metadata, "mpris:artUrl"); }

std::int64_t LengthUs(const MetaMap& metadata) {
  const auto length = Real(metadata, "mpris:length");
  if (!length || *length <= 0) return 0;
  // The limit lies just below 2^63, about 9.22e18, so the cast cannot overflow; longer values
  // become the largest integer.
  return *length >= 9.2e18 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(*length);
}

hostsim::Track TrackFromMetadata(const MetaMap& metadata) {
  hostsim::Track track;
  track.name = Single(metadata, "xesam:title");
  track.artist = Joined(metadata, "xesam:artist");
  track.album = Single(metadata, "xesam:album");
  track.genre = Joined(metadata, "xesam:genre");
  track.year = YearOf(Single(metadata, "xesam:contentCreated"));
  track.number = std::max(Whole(metadata, "xesam:trackNumber"), 0);
  track.notes = Joined(metadata, "xesam:comment");
  track.playCounter = std::max(Whole(metadata, "xesam:useCount"), 0);
  if (const auto rating = Real(metadata, "xesam:userRating")) {
    // Maps 0 to 1 onto 0 to 5 stars. Halves round away from zero: 0.5 gives 2.5 and so 3. Without
    // an entry the rating keeps its default.
    track.rating = static_cast<std::int32_t>(std::lround(std::clamp(*rating, 0.0, 1.0) * 5));
  }
  // Microseconds become whole seconds, rounded down: 215900000 gives 215.
  const std::int64_t seconds = LengthUs(metadata) / 1000000;
  track.duration = static_cast<std::int32_t>(std::min<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::max()));

  const std::string url = Single(metadata, "xesam:url");
  const std::string path = FileUrlPath(url);
  // Prefers the local path, then the URL as given, then the track id, so a track without a URL can
  // still be told apart.
  track.filename = !path.empty() ? path : !url.empty() ? url : TrackId(metadata);
  track.type = ExtensionOf(path.empty() ? url : path);

  track.fields["Album Artist"] = Joined(metadata, "xesam:albumArtist");
  const std::int32_t disc = Whole(metadata, "xesam:discNumber");
  // A missing, zero or negative disc number gives an empty text, not "0".
  track.fields["Disc Number"] = disc > 0 ? std::to_string(disc) : std::string();
  track.fields["Comment"] = track.notes;
  track.fields["Composer"] = Joined(metadata, "xesam:composer");
  track.fields["URL"] = url;
  return track;
}

}  // namespace mprishost
