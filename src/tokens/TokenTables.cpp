/*
 * Maps each token to its replacement: fixed text for the colours, or a small function that reads
 * the value from the track set or the player. Those functions are captureless lambdas or plain
 * functions held as pointers, so the tables are compile-time constants and building them reads
 * nothing from the host. The current-track rows go through File, except LastPlayed, and the
 * helpers above the tables turn numbers and empty texts into what the user sees. The accessors at
 * the end hand out views of the tables without copying them.
 */
#include "tokens/TokenTables.h"

#include <array>
#include <cstdio>

#include "host/CMJTracks.h"
#include "host/HostPlayback.h"
#include "tokens/DurationFormat.h"

namespace tb {

namespace {

// Only an empty string is replaced; a text of spaces is kept. The Artist and Album rows use this,
// while a row such as Genre passes an empty text through.
std::string OrUnassigned(std::string value) { return value.empty() ? "(Unassigned)" : value; }

// The number right-aligned in three places when it is below 10, as it is
// otherwise; so single-digit track numbers line up under double-digit ones.
std::string PaddedNumber(std::int32_t number) {
  // The longest 32-bit value, -2147483648, takes 11 characters and the terminating zero.
  char buffer[16];
  // Width 0 sets no minimum: 7 becomes two spaces and the digit, 12 stays two characters, and -5,
  // also below 10, gets one space. The cast matches the argument to %ld.
  std::snprintf(buffer, sizeof buffer, "%*ld", number < 10 ? 3 : 0, static_cast<long>(number));
  return buffer;
}

// Zero and negative ratings both give the words; 3 gives "3".
std::string RatingText(std::int32_t rating) { return rating > 0 ? std::to_string(rating) : "Not Rated"; }

std::string PlaybackBitrate(const HostPlayback& playback, const CMJTracks& tracks) {
  // Kept in a local so that the test and the text use the same reading. If the file's bit rate is
  // 0 as well, the text is "0".
  const std::int32_t bitrate = playback.Bitrate();
  return std::to_string(bitrate != 0 ? bitrate : tracks.Current().Bitrate());
}

const HostFile& File(const CMJTracks& tracks) { return tracks.Current(); }

// Each replacement is split into two literals so that its digits are not
// read as part of the hexadecimal escape.
// clang-format off
constexpr std::array<TokenText, 16> kColourTokens{{
    {"<white>", "\x03" "00"},
    {"<black>", "\x03" "01"},
    {"<navy>", "\x03" "02"},
    {"<green>", "\x03" "03"},
    {"<red>", "\x03" "04"},
    {"<brown>", "\x03" "05"},
    {"<purple>", "\x03" "06"},
    {"<orange>", "\x03" "07"},
    {"<yellow>", "\x03" "08"},
    {"<lime>", "\x03" "09"},
    {"<teal>", "\x03" "10"},
    {"<aqua>", "\x03" "11"},
    {"<blue>", "\x03" "12"},
    {"<fuschia>", "\x03" "13"},
    {"<gray>", "\x03" "14"},
    {"<silver>", "\x03" "15"},
}};
// clang-format on

// clang-format off
constexpr std::array<TrackToken, 21> kFixedTrackTokens{{
    {"<Filename>", [](const CMJTracks& t) { return File(t).Filename(); }},
    {"<Artist>", [](const CMJTracks& t) { return OrUnassigned(File(t).Artist()); }},
    {"<Album>", [](const CMJTracks& t) { return OrUnassigned(File(t).Album()); }},
    {"<Name>", [](const CMJTracks& t) { return File(t).Name(); }},
    {"<FileSize>", [](const CMJTracks& t) { return File(t).FileSizeText(); }},
    {"<Duration>", [](const CMJTracks& t) { return File(t).DurationText(); }},
    {"<Genre>", [](const CMJTracks& t) { return File(t).Genre(); }},
    {"<Year>", [](const CMJTracks& t) { return std::to_string(File(t).Year()); }},
    {"<Bitrate>", [](const CMJTracks& t) { return std::to_string(File(t).Bitrate()); }},
    {"<Number>", [](const CMJTracks& t) { return std::to_string(File(t).TrackNumber()); }},
    {"<NumberEx>", [](const CMJTracks& t) { return PaddedNumber(File(t).TrackNumber()); }},
    {"<FileDate>", [](const CMJTracks& t) { return File(t).FileDateText(); }},
    {"<Custom1>", [](const CMJTracks& t) { return File(t).Custom1(); }},
    {"<Custom2>", [](const CMJTracks& t) { return File(t).Custom2(); }},
    {"<Custom3>", [](const CMJTracks& t) { return File(t).Custom3(); }},
    {"<PlayCounter>", [](const CMJTracks& t) { return std::to_string(File(t).PlayCounter()); }},
    {"<LastPlayed>", [](const CMJTracks& t) { return t.LastPlayed(); }},
    {"<Rating>", [](const CMJTracks& t) { return RatingText(File(t).Rating()); }},
    {"<Type>", [](const CMJTracks& t) { return File(t).FileType(); }},
    {"<Notes>", [](const CMJTracks& t) { return File(t).Notes(); }},
    {"<Lyrics>", [](const CMJTracks& t) { return File(t).Lyrics(); }},
}};

// The array size must match the rows: with too few rows the rest would be filled with empty tokens
// and null function pointers, and with too many it does not compile.
constexpr std::array<TrackToken, 2> kPlaylistTokens{{
    {"<Playlist.Offset>", [](const CMJTracks& t) { return std::to_string(t.Offset()); }},
    {"<Playlist.Total>", [](const CMJTracks& t) { return std::to_string(t.Total()); }},
}};

// Every row takes both arguments because the rows share one pointer type; only the bit rate uses
// the track set.
constexpr std::array<PlaybackToken, 3> kPlaybackTokens{{
    {"<Playback.Position>", [](const HostPlayback& p, const CMJTracks&) { return FormatDuration(p.Position()); }},
    {"<Playback.Duration>", [](const HostPlayback& p, const CMJTracks&) { return FormatDuration(p.Duration()); }},
    {"<Playback.Bitrate>", PlaybackBitrate},
}};
// clang-format on

constexpr std::array<FieldPrefix, 2> kFieldPrefixes{{
    {"previous.", CMJTracks::kPrevious},
    {"next.", CMJTracks::kNext},
}};

}  // namespace

// The tables have static storage, so the returned spans stay valid for the whole run.
std::span<const TokenText> ColourTokens() { return kColourTokens; }
std::span<const TrackToken> FixedTrackTokens() { return kFixedTrackTokens; }
std::span<const TrackToken> PlaylistTokens() { return kPlaylistTokens; }
std::span<const PlaybackToken> PlaybackTokens() { return kPlaybackTokens; }
std::span<const FieldPrefix> FieldPrefixes() { return kFieldPrefixes; }

}  // namespace tb
