#pragma once

#include <span>
#include <string>
#include <string_view>

// The names of the token language, each kind in one table that expansion
// walks in order. The track and playback tables say, next to each token, how
// its value is read from the host. Expansion reads a value only when the
// text holds its token at that token's step, so the host calls that are made
// keep the order of the tables.
namespace tb {

class CMJTracks;
class HostPlayback;

// A token and the text that replaces it.
struct TokenText {
  std::string_view token;
  std::string_view replacement;
};

// The colour tokens in the order of their codes, 00 to 15: each becomes the
// control character 0x03 followed by the code's two decimal digits, the
// colour codes of chat clients.
std::span<const TokenText> ColourTokens();

// A token whose value comes from the track set.
struct TrackToken {
  std::string_view token;
  std::string (*value)(const CMJTracks& tracks);
};

// A token whose value comes from the player (and, as a fallback, from the
// current file).
struct PlaybackToken {
  std::string_view token;
  std::string (*value)(const HostPlayback& playback, const CMJTracks& tracks);
};

// A prefix of field token names that reads the field of another track of the
// set, given by its CMJTracks selector.
struct FieldPrefix {
  std::string_view prefix;
  int selector;
};

// The 21 fixed tokens of the current track, in the order they are replaced:
// "<Filename>", "<Artist>" and "<Album>" ("(Unassigned)" when empty),
// "<Name>", "<FileSize>", "<Duration>" (both formatted by the host),
// "<Genre>", "<Year>", "<Bitrate>", "<Number>", "<NumberEx>" (the number
// right-aligned in three places below 10), "<FileDate>", "<Custom1>" to
// "<Custom3>", "<PlayCounter>", "<LastPlayed>" (the track set's cached text),
// "<Rating>" ("Not Rated" unless above 0), "<Type>", "<Notes>", "<Lyrics>".
// Each read costs one host call on the current file, except "<LastPlayed>".
std::span<const TrackToken> FixedTrackTokens();

// "<Playlist.Offset>" and "<Playlist.Total>": the track set's 1-based
// position and the playlist's length. No host call.
std::span<const TrackToken> PlaylistTokens();

// "<Playback.Position>" and "<Playback.Duration>" in the duration format,
// and "<Playback.Bitrate>", which falls back to the current file's own bit
// rate while the player reports 0.
std::span<const PlaybackToken> PlaybackTokens();

// "previous." and "next.", matched ignoring case.
std::span<const FieldPrefix> FieldPrefixes();

}  // namespace tb
