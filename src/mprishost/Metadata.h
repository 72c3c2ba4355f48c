#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hostsim/Library.h"

// A player's metadata map (the MPRIS "Metadata" property, a{sv}) as read
// from the bus, and its mapping to a track of the host's playlist.
//
// Players send what they like: keys may be missing or carry an unexpected
// type, strings may be huge, and byte arrays may hold anything. The mapping
// takes each value as far as it makes sense and never fails: a value of a
// type that cannot mean the field is left out, text is made valid UTF-8 and
// cut to kMaxTextBytes, numbers are kept within their field's range.
namespace mprishost {

// The most bytes of text one field keeps (cut at a character boundary).
inline constexpr size_t kMaxTextBytes = 4096;

// One value of the map: text (from a string, an object path or a byte
// array, the bytes as they came), a list of texts, a whole number, a real
// number or a truth value; monostate for any other type.
using MetaValue =
    std::variant<std::monostate, std::string, std::vector<std::string>, std::int64_t, double, bool>;
using MetaMap = std::map<std::string, MetaValue, std::less<>>;

// The fields of a track besides the standard ones, as the host's field
// information lists them after StandardFieldNames.
const std::vector<std::string>& ExtraFieldNames();

// The track a metadata map describes. Name from xesam:title, Artist from
// xesam:artist (joined with "; "), Album, Genre (joined), Year (the first
// four digits of xesam:contentCreated), Number (xesam:trackNumber), Notes
// (xesam:comment, joined), PlayCounter (xesam:useCount), Rating from
// xesam:userRating (0 to 1, as 0 to 5), Duration from mpris:length (µs, as
// whole seconds; negative gives 0), Filename from xesam:url (a file:// URL as
// its decoded path, any other URL as it is; without one the track id) and
// Type from the filename's extension. "Album Artist", "Disc Number",
// "Comment", "Composer" and "URL" go to the fields by name. The picture is
// not set here (see ArtUrl).
hostsim::Track TrackFromMetadata(const MetaMap& metadata);

// The values the host needs besides the track's fields.
std::string TrackId(const MetaMap& metadata);
std::string ArtUrl(const MetaMap& metadata);
// The length in microseconds, 0 when missing or negative.
std::int64_t LengthUs(const MetaMap& metadata);

// text as valid UTF-8 (each malformed sequence becomes U+FFFD) of at most
// maxBytes bytes, cut before the character that would pass the limit.
std::string CleanText(std::string_view text, size_t maxBytes = kMaxTextBytes);

// The local path of a file:// URL (percent escapes decoded, an empty or
// "localhost" host only); empty for any other URL.
std::string FileUrlPath(std::string_view url);

}  // namespace mprishost
