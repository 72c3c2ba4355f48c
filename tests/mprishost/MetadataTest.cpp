/*
 * Checks how a player's raw metadata becomes a host track, without a bus or a player. The text and
 * URL helpers are run over small tables of byte strings first; then whole maps go through
 * TrackFromMetadata, with well-formed values, with wrong types and with numbers out of range. The
 * tests share no state, so their order does not matter.
 */
#include "mprishost/Metadata.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mprishost::CleanText;
using mprishost::FileUrlPath;
using mprishost::MetaMap;
using mprishost::TrackFromMetadata;

// The replacement is U+FFFD, bytes EF BF BD. In these cases a malformed run yields one per byte:
// the cut-off E2 82 gives two, the surrogate ED A0 80 three, the overlong C0 AF two. Literals such
// as "a\xFF" "b" are split because the hex escape would otherwise take in the b.
TEST(CleanText, KeepsValidTextAndReplacesEachMalformedSequence) {
  const struct {
    std::string in;
    std::string out;
  } kCases[] = {
      {"Zw\xC3\xB6lf", "Zw\xC3\xB6lf"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xC3", "\xEF\xBF\xBD"},
      {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xF0\x9F\x8E\xB5", "\xF0\x9F\x8E\xB5"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : kCases) EXPECT_EQ(CleanText(c.in), c.out) << c.in;
}

TEST(CleanText, CutsLongTextBeforeTheCharacterThatPassesTheLimit) {
  EXPECT_EQ(CleanText(std::string(1 << 20, 'x')).size(), mprishost::kMaxTextBytes);
  // The last character takes bytes 3 and 4: a limit of 3 would split it, so it goes as a whole,
  // while a limit of 4 just holds it.
  EXPECT_EQ(CleanText("ab\xC3\xB6", 3), "ab");
  EXPECT_EQ(CleanText("ab\xC3\xB6", 4), "ab\xC3\xB6");
}

// An empty path means the URL was refused: a foreign server, an encoded NUL, another scheme or a
// bare path. A percent sign without hex digits after it stays as it is.
TEST(FileUrlPath, DecodesLocalFileUrlsOnly) {
  const struct {
    const char* url;
    const char* path;
  } kCases[] = {
      {"file:///music/a%20b.flac", "/music/a b.flac"},
      {"file://localhost/m/x.mp3", "/m/x.mp3"},
      {"file:///m/%C3%B6.mp3", "/m/\xC3\xB6.mp3"},
      {"file:///m/100%", "/m/100%"},
      {"file://server/m/x.mp3", ""},
      {"file:///m/a%00b", ""},
      {"http://host/x.png", ""},
      {"/m/x.mp3", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(FileUrlPath(c.url), c.path) << c.url;
}

TEST(TrackFromMetadata, MapsEveryField) {
  const MetaMap metadata = {
      {"mpris:trackid", std::string("/t/1")},
      {"xesam:title", std::string("Song")},
      {"xesam:artist", std::vector<std::string>{"Ann", "Bo"}},
      {"xesam:album", std::string("Disc")},
      {"xesam:albumArtist", std::vector<std::string>{"Various"}},
      {"xesam:genre", std::vector<std::string>{"Jazz", "Funk"}},
      {"xesam:trackNumber", std::int64_t{7}},
      {"xesam:discNumber", std::int64_t{2}},
      {"xesam:contentCreated", std::string("1999-05-01T00:00:00Z")},
      {"xesam:comment", std::vector<std::string>{"live"}},
      {"xesam:composer", std::vector<std::string>{"Cy"}},
      {"xesam:url", std::string("file:///m/song.FLAC")},
      {"xesam:userRating", 0.8},
      {"xesam:useCount", std::int64_t{3}},
      {"mpris:length", std::int64_t{185500000}},
  };
  const hostsim::Track track = TrackFromMetadata(metadata);
  EXPECT_EQ(track.name, "Song");
  EXPECT_EQ(track.artist, "Ann; Bo");
  EXPECT_EQ(track.album, "Disc");
  EXPECT_EQ(track.genre, "Jazz; Funk");
  EXPECT_EQ(track.number, 7);
  EXPECT_EQ(track.year, 1999);
  EXPECT_EQ(track.notes, "live");
  EXPECT_EQ(track.filename, "/m/song.FLAC");
  EXPECT_EQ(track.type, "FLAC");
  // The rating 0.8 on a scale of 0 to 1 becomes 0.8 * 5 = 4.
  EXPECT_EQ(track.rating, 4);
  EXPECT_EQ(track.playCounter, 3);
  // Microseconds are cut to whole seconds, not rounded: 185.5 gives 185.
  EXPECT_EQ(track.duration, 185);
  EXPECT_EQ(track.fields.at("Album Artist"), "Various");
  EXPECT_EQ(track.fields.at("Disc Number"), "2");
  EXPECT_EQ(track.fields.at("Comment"), "live");
  EXPECT_EQ(track.fields.at("Composer"), "Cy");
  EXPECT_EQ(track.fields.at("URL"), "file:///m/song.FLAC");
}

// Each value of the wrong type is left out; the rest of the map still counts.
TEST(TrackFromMetadata, TakesWrongTypesAsFarAsTheyGo) {
  const MetaMap metadata = {
      {"mpris:trackid", std::string("/t/2")},
      {"xesam:title", std::int64_t{5}},
      {"xesam:artist", std::string("Solo")},
      {"xesam:album", std::vector<std::string>{"Not", "a", "text"}},
      {"xesam:trackNumber", std::string("12")},
      {"xesam:contentCreated", std::int64_t{1999}},
      {"xesam:userRating", std::string("high")},
      {"mpris:length", std::int64_t{-5000000}},
      {"xesam:url", true},
  };
  const hostsim::Track track = TrackFromMetadata(metadata);
  EXPECT_EQ(track.name, "");
  // A single text stands for a list of one, but a list does not stand for a single text, as the
  // album shows.
  EXPECT_EQ(track.artist, "Solo");
  EXPECT_EQ(track.album, "");
  EXPECT_EQ(track.number, 12);
  EXPECT_EQ(track.year, 0);
  EXPECT_EQ(track.rating, 0);
  EXPECT_EQ(track.duration, 0);
  // With no usable URL the track id takes the place of the file name.
  EXPECT_EQ(track.filename, "/t/2");
}

TEST(TrackFromMetadata, KeepsNumbersInTheirRange) {
  const MetaMap metadata = {
      {"xesam:userRating", 7.5},
      {"xesam:trackNumber", std::int64_t{-3}},
      {"mpris:length", 1e300},
      {"xesam:discNumber", std::int64_t{1} << 40},
  };
  const hostsim::Track track = TrackFromMetadata(metadata);
  EXPECT_EQ(track.rating, 5);
  EXPECT_EQ(track.number, 0);
  // A length too large for 32 bits stops at the largest value, 2^31 - 1, whereas the disc number
  // 2^40 is left empty.
  EXPECT_EQ(track.duration, 2147483647);
  EXPECT_EQ(track.fields.at("Disc Number"), "");
}

}  // namespace
