/*
 * Runs token expansion against a substitute host and a simulated desktop, and checks the resulting
 * text, the message boxes and the number of host calls. Each test changes the library of ten
 * tracks, or makes the host fail, and then expands templates for the current track. The expected
 * texts depend on the order of the steps: escapes, fixed track tokens, colours, playlist,
 * playback, field tokens, application tokens. A second, eager implementation of these steps serves
 * as the reference for the lazy one. The attached host and the field names are shared state
 * outside the fixture, which resets both around each test.
 */
#include "tokens/ExpandTokens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/HostAccess.h"
#include "host/HostState.h"
#include "hostsim/Host.h"
#include "platform/com/ComError.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/MessageBox.h"
#include "platform/text/AsciiCase.h"
#include "tokens/Escapes.h"
#include "tokens/FieldNameSet.h"
#include "tokens/FieldTokens.h"
#include "tokens/TokenReplace.h"
#include "tokens/TokenTables.h"

namespace {

using hostsim::Object;

// Track n (1-based) of the test playlist, every value telling its number.
hostsim::Track MakeTrack(int n) {
  hostsim::Track t;
  const std::string s = std::to_string(n);
  t.filename = "/music/track" + s + ".mp3";
  t.artist = "Artist " + s;
  t.album = "Album " + s;
  t.name = "Title " + s;
  // The seconds and durationText are separate sources: for track 3, <Playback.Duration> formats
  // 203 as "03:23", while <Duration> inserts the text "3:23" as it is.
  t.duration = 200 + n;
  t.genre = "Genre " + s;
  t.year = 1990 + n;
  t.bitrate = 128 + n;
  t.number = n;
  t.custom1 = "c1-" + s;
  t.custom2 = "c2-" + s;
  t.custom3 = "c3-" + s;
  t.playCounter = 10 + n;
  // The remainder keeps ratings within 0 to 5; track 6 gets 0.
  t.rating = n % 6;
  t.type = "mp3";
  t.lyrics = "la la " + s;
  t.notes = "note " + s;
  t.fileSize = s + ".1 MB";
  t.fileDate = "2024-01-0" + s;
  t.durationText = "3:2" + s;
  t.lastPlayed = "Yesterday " + s;
  t.fields = {{"Composer", "Composer " + s}, {"Mood", "calm " + s}};
  return t;
}

// Ten tracks, the third one current and playing.
hostsim::Library TenTracks() {
  hostsim::Library library;
  library.versionText = "12.0.345";
  library.fieldNames = {"Artist", "Name", "Album", "Composer", "Mood", "Genre"};
  library.state = 2;
  library.positionMs = 75'500;
  // Differs from the current track's 131, so a test can tell the player's bitrate from the
  // track's.
  library.bitrate = 320;
  // Positions count from 0, so 2 is track 3, and <Playlist.Offset> shows it as 3.
  library.playlistPosition = 2;
  for (int n = 1; n <= 10; ++n) library.tracks.push_back(MakeTrack(n));
  return library;
}

// Gives each test a fresh desktop, host and set of field names. Message boxes and call counts add
// up within a test, so an expectation on them covers all expansions made before it.
class ExpandTokensTest : public ::testing::Test {
 protected:
  ExpandTokensTest() : desktop_(desktop::Reset()) {
    tb::HostState::Reset();
    tb::FieldNameSet::Reset();
    Attach(TenTracks());
  }
  ~ExpandTokensTest() override {
    // This body runs before host_ is destroyed, so the shared state is reset while the substitute
    // host still exists.
    tb::HostState::Reset();
    tb::FieldNameSet::Reset();
  }

  // Replaces the host with a substitute host holding library.
  void Attach(hostsim::Library library) {
    // The assignment destroys the previous host, so references obtained from Music() or Current()
    // must be taken again after this call. The set of field names is not reset here; a test that
    // needs another list must attach it before the first field token is expanded.
    host_ = std::make_unique<hostsim::Host>(std::move(library));
    tb::AttachHost(tb::HostAutomation::Query(host_->Root().Get()));
  }

  hostsim::Library& Music() { return host_->GetLibrary(); }
  // The position must be the index of an existing track. The tests with position -1 or 10
  // therefore do not call this.
  hostsim::Track& Current() { return Music().tracks[static_cast<size_t>(Music().playlistPosition)]; }

  // Expands templ for the current track set, with the player when
  // withPlayback is set, starting from output.
  std::string Expand(std::string_view templ, bool withPlayback = true, std::string output = {}) {
    // The track set is fetched anew at each call, so changes made through Current() or Music()
    // show in the next expansion.
    const tb::CMJTracks tracks = tb::CurrentTracks();
    // A default-constructed HostPlayback is null, which stands for having no player.
    const tb::HostPlayback playback = withPlayback ? tb::Playback() : tb::HostPlayback();
    tb::ExpandTokens(tracks, templ, applicationTokens_, output, playback);
    return output;
  }

  // The texts of the message boxes shown so far.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& box : desktop_.MessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  desktop::SimBackend& desktop_;
  std::unique_ptr<hostsim::Host> host_;
  tb::ApplicationTokens applicationTokens_ = tb::MakeApplicationTokens({12, 0, 345, "12.0.345"});
};

struct Case {
  const char* templ;
  std::string expected;
};

// text with each '^' turned into the colour-code control character 0x03.
std::string ColourCodes(std::string text) {
  for (char& c : text) c = c == '^' ? '\x03' : c;
  return text;
}

TEST_F(ExpandTokensTest, FixedTokensInAnyLetterCase) {
  // The expected values are those of MakeTrack(3), for example 1990 + 3 for the year and 128 + 3
  // for the bitrate. The last case shows that a broken or unclosed token stays as text.
  const Case cases[] = {
      {"<Filename>", "/music/track3.mp3"},
      {"<Artist>|<artist>|<ARTIST>|<aRtIsT>", "Artist 3|Artist 3|Artist 3|Artist 3"},
      {"<Album>", "Album 3"},
      {"<Name> - <name> - <NAME>", "Title 3 - Title 3 - Title 3"},
      {"<FileSize>", "3.1 MB"},
      {"<Duration>", "3:23"},
      {"<Genre>", "Genre 3"},
      {"<Year>", "1993"},
      {"<Bitrate>", "131"},
      {"<Number>", "3"},
      {"<NumberEx>", "  3"},
      {"<FileDate>", "2024-01-03"},
      {"<Custom1><CUSTOM2><custom3>", "c1-3c2-3c3-3"},
      {"<PlayCounter>", "13"},
      {"<LastPlayed>", "Yesterday 3"},
      {"<Rating>", "3"},
      {"<Type>", "mp3"},
      {"<Notes>", "note 3"},
      {"<Lyrics>", "la la 3"},
      {"<Name> - <Album>  [Time: <Duration> | <Bitrate> kbps <Type> | <FileSize>]",
       "Title 3 - Album 3  [Time: 3:23 | 131 kbps mp3 | 3.1 MB]"},
      {"<Nam e> <Name", "<Nam e> <Name"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.templ), c.expected) << c.templ;
}

TEST_F(ExpandTokensTest, ValuesThatDependOnTheTrack) {
  struct TrackCase {
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*change)(hostsim::Track&);
    const char* templ;
    const char* expected;
  };
  // An empty artist or album becomes "(Unassigned)", but an empty genre or title stays empty.
  // Ratings of 0 and below read "Not Rated". <NumberEx> puts two spaces before a number below 10,
  // so 9 gives "  9", while 10 and 123 get none.
  const TrackCase cases[] = {
      {[](hostsim::Track& t) { t.artist.clear(); }, "[<Artist>]", "[(Unassigned)]"},
      {[](hostsim::Track& t) { t.album.clear(); }, "[<Album>]", "[(Unassigned)]"},
      {[](hostsim::Track& t) { t.genre.clear(); }, "[<Genre>]", "[]"},
      {[](hostsim::Track& t) { t.name.clear(); }, "[<Name>]", "[]"},
      {[](hostsim::Track& t) { t.rating = 0; }, "<Rating>", "Not Rated"},
      {[](hostsim::Track& t) { t.rating = -1; }, "<Rating>", "Not Rated"},
      {[](hostsim::Track& t) { t.rating = 5; }, "<Rating>", "5"},
      {[](hostsim::Track& t) { t.number = 7; }, "[<NumberEx>]", "[  7]"},
      {[](hostsim::Track& t) { t.number = 0; }, "[<NumberEx>]", "[  0]"},
      {[](hostsim::Track& t) { t.number = 9; }, "[<NumberEx>|<Number>]", "[  9|9]"},
      {[](hostsim::Track& t) { t.number = 10; }, "[<NumberEx>]", "[10]"},
      {[](hostsim::Track& t) { t.number = 123; }, "[<NumberEx>]", "[123]"},
      {[](hostsim::Track& t) { t.year = 0; }, "<Year>", "0"},
  };
  for (const TrackCase& c : cases) {
    // A fresh library per case keeps one change, such as the cleared artist, out of the next. It
    // has to come before Current(), which refers to the new host's track.
    Attach(TenTracks());
    c.change(Current());
    EXPECT_EQ(Expand(c.templ), c.expected) << c.templ;
  }
}

TEST_F(ExpandTokensTest, ValuesAreInsertedOnceAndOnlyLaterTokensExpandInThem) {
  const struct {
    const char* name;
    const char* templ;
    std::string expected;
  } cases[] = {
      {"The <Name> Song", "<Name>|<Name>", "The <Name> Song|The <Name> Song"},
      {"The <NAME> Song", "<name>", "The <NAME> Song"},
      // "<Artist>" is replaced before "<Name>", "<Genre>" after it.
      {"<Artist> & <Genre>", "<Name>", "<Artist> & Genre 3"},
      {"<red>", "<Name>", ColourCodes("^04")},
      {"<Playlist.Offset>", "<Name>", "3"},
      {"<\"Mood\">", "<Name>", "calm 3"},
      {"<Application.Name>", "<Name>", "Media Center"},
  };
  for (const auto& c : cases) {
    Current().name = c.name;
    EXPECT_EQ(Expand(c.templ), c.expected) << c.name;
  }
}

TEST_F(ExpandTokensTest, EscapesAreDecodedFirst) {
  // Decoding can create tokens as well as remove them: "\x3c" becomes '<' and completes "<Name>",
  // and the zero byte in the second case cuts off the token behind it. A backslash at the very end
  // is dropped.
  const Case cases[] = {
      {"a\\tb\\\\c", "a\tb\\c"},
      {"ab\\0cd <Name>", "ab"},
      {"<Name>\\n<Artist>", "Title 3\nArtist 3"},
      {"\\x3cName>", "Title 3"},
      {"\\<Name\\>", "Title 3"},
      {"<Na\\me>", "Title 3"},
      {"<Name>\\", "Title 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.templ), c.expected) << c.templ;
}

TEST_F(ExpandTokensTest, ColourPlaylistAndApplicationTokens) {
  // A colour becomes 0x03 and a two-digit number, with the leading zero kept so that a digit
  // following in the text cannot be taken for part of it. Names are matched as the table spells
  // them, so "<fuchsia>" and "<grey>" stay as text.
  const Case cases[] = {
      {"<white>x<Red>y<SILVER>", ColourCodes("^00x^04y^15")},
      {"<fuschia><gray><teal>", ColourCodes("^13^14^10")},
      {"<purple>", ColourCodes("^06")},
      {"<white><black><navy><green><red><brown><purple><orange><yellow><lime><teal><aqua><blue><fuschia><gray>"
       "<silver>",
       ColourCodes("^00^01^02^03^04^05^06^07^08^09^10^11^12^13^14^15")},
      {"<fuchsia><grey><Color>", "<fuchsia><grey><Color>"},
      {"<Playlist.Offset> of <PLAYLIST.TOTAL>", "3 of 10"},
      {"<Application.Name> <application.version>", "Media Center 12.0.345"},
      {"<Application.VersionMajor>.<Application.VersionMinor>.<Application.VersionBuild>", "12.0.345"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.templ), c.expected) << c.templ;
}

TEST_F(ExpandTokensTest, PlaybackTokensFromThePlayer) {
  // The position of 75,500 ms is cut to 75 whole seconds, "01:15". The duration comes from the
  // track: 200 + 3 seconds, "03:23".
  const Case cases[] = {
      {"<Playback.Position> / <Playback.Duration>", "01:15 / 03:23"},
      {"<playback.bitrate> kbps", "320 kbps"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.templ), c.expected) << c.templ;

  // With a player bitrate of 0 the track's own 128 + 3 is shown instead.
  Music().bitrate = 0;
  EXPECT_EQ(Expand("<Playback.Bitrate>"), "131");
  Music().positionMs = 3'725'000;
  // Exactly one hour still reads "60:00", while the position of 3725 seconds already has an hours
  // part.
  Current().duration = 3600;
  EXPECT_EQ(Expand("<Playback.Position> / <Playback.Duration>"), "1:02:05 / 60:00");
}

TEST_F(ExpandTokensTest, WithoutAPlayerThePlaybackTokensStay) {
  const char* templ = "<Playback.Position>|<Playback.Duration>|<Playback.Bitrate>|<Name>";
  EXPECT_EQ(Expand(templ, false), "<Playback.Position>|<Playback.Duration>|<Playback.Bitrate>|Title 3");
  // Leaving the tokens in the text is not enough: the player must not have been asked for any of
  // the three values either.
  EXPECT_EQ(host_->Calls(Object::kPlayback, 2) + host_->Calls(Object::kPlayback, 3) +
                host_->Calls(Object::kPlayback, 4),
            0);
}

TEST_F(ExpandTokensTest, FieldTokensOfTheCurrentPreviousAndNextTrack) {
  // The prefixes "previous." and "next." match in any letter case and select track 2 or 4. An
  // empty name is no token and stays. The names used here are all in the library's list, hence no
  // message box.
  const Case cases[] = {
      {"<\"Composer\">", "Composer 3"},
      {"<\"previous.Composer\"> <\"next.Composer\">", "Composer 2 Composer 4"},
      {"<\"PREVIOUS.Mood\"> <\"Next.mood\">", "calm 2 calm 4"},
      {"<\"previous.Artist\">", "Artist 2"},
      {"[<\"\">] <\"Mood\">", "[<\"\">] calm 3"},
      {"<\"Mood\"> <\"mood\">", "calm 3 calm 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.templ), c.expected) << c.templ;
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ExpandTokensTest, AMissingNeighbourGivesNotAvailable) {
  const struct {
    std::int32_t position;
    std::size_t count;
    const char* expected;
  } cases[] = {
      {0, 10, "n/a|Artist 2"},
      {9, 10, "Artist 9|n/a"},
      {0, 1, "n/a|n/a"},
  };
  for (const auto& c : cases) {
    hostsim::Library library = TenTracks();
    library.tracks.resize(c.count);
    library.playlistPosition = c.position;
    Attach(library);
    EXPECT_EQ(Expand("<\"previous.Artist\">|<\"next.Artist\">"), c.expected) << c.position;
  }
}

TEST_F(ExpandTokensTest, UnknownFieldNamesAreReportedAtEachExpansion) {
  const std::string warning = "The database field 'Colour' does not exist!";
  // The field is given to the current track but not to the library's list of names, so it has a
  // value and still counts as unknown.
  Current().fields["Colour"] = "blue";
  EXPECT_EQ(Expand("<\"Colour\"> <\"Colour\">"), "blue blue");
  // The value is inserted despite the warning. Track 4 has no such field, so its token is replaced
  // by nothing.
  EXPECT_EQ(Expand("<\"Colour\">/<\"next.Colour\">"), "blue/");
  // The first expansion warns once, because both occurrences of the same token are replaced
  // together. The second holds two different tokens and warns twice; the prefix is removed before
  // the name is checked, so the texts are equal.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{warning, warning, warning}));
  const auto box = desktop_.MessageBoxes().front();
  EXPECT_EQ(box.title, "Tune Beacon");
  EXPECT_EQ(box.type, desktop::MB_ICONEXCLAMATION | desktop::MB_OK);
  // The names were read from the host once, for the first check.
  EXPECT_EQ(host_->Calls(Object::kRoot, 21), 1);
  EXPECT_EQ(host_->Calls(Object::kFieldInfo, 1), 1);
}

TEST_F(ExpandTokensTest, AHostWithoutFieldsAcceptsEveryName) {
  hostsim::Library library = TenTracks();
  // With an empty list there is nothing to check against, so no name is reported. "Anything" has
  // no value and its token vanishes.
  library.fieldNames.clear();
  Attach(library);
  EXPECT_EQ(Expand("<\"Composer\"><\"Anything\">"), "Composer 3");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ExpandTokensTest, WithoutACurrentTrackTheOutputIsUntouched) {
  // One position before the first track and one past the last. The output is not even cleared, so
  // a caller keeps its earlier text.
  for (const std::int32_t position : {-1, 10}) {
    hostsim::Library library = TenTracks();
    library.playlistPosition = position;
    Attach(library);
    EXPECT_EQ(Expand("<Name>", true, "what the caller had"), "what the caller had") << position;
  }
}

TEST_F(ExpandTokensTest, OnlyTheTokensATextNamesCostHostCalls) {
  const tb::CMJTracks tracks = tb::CurrentTracks();
  const tb::HostPlayback playback = tb::Playback();
  // Fetching the tracks and the player may itself call the host, so counting starts after it.
  host_->ClearCalls();
  std::string output;
  tb::ExpandTokens(tracks, "no tokens <red> <Playlist.Total> <Application.Name>", applicationTokens_, output,
                   playback);
  // The total is expanded without a host call, so it must already be held in the track set.
  EXPECT_EQ(host_->TotalCalls(), 0);

  std::string every;
  for (const tb::TrackToken& token : tb::FixedTrackTokens()) every += std::string(token.token) + " ";
  tb::ExpandTokens(tracks, every, applicationTokens_, output, tb::HostPlayback());
  // These ids have to be kept in step with the fixed token table, since members not listed here
  // are not counted. The expansion may read each value once, with id 11 as the one exception.
  for (const com::DISPID id : {1, 2, 3, 4, 7, 8, 10, 11, 13, 14, 15, 16, 18, 19, 20, 21, 25, 26, 27}) {
    EXPECT_EQ(host_->Calls(Object::kFile, id), id == 11 ? 2 : 1) << id;
  }
  EXPECT_EQ(host_->Calls(Object::kFile, 28), 0);
}

// Reading values only for the tokens a text names must not change a byte of
// any result: each text is expanded against this oracle, which reads every
// value of the tables first and replaces after, over every token of the
// tables in three letter cases, values that hold tokens themselves, and
// every template of the bundled skins.
std::string ExpandReadingEverything(const tb::CMJTracks& tracks, std::string_view templ,
                                    const tb::ApplicationTokens& applicationTokens, const tb::HostPlayback& playback) {
  // The steps must stand in the same order as in ExpandTokens(), because a value inserted by one
  // step can hold tokens of a later one.
  std::string output = tb::DecodeEscapes(templ);
  for (const tb::TrackToken& token : tb::FixedTrackTokens()) {
    // Read whether or not the text holds the token, which is the one thing that sets this apart
    // from the lazy expansion.
    const std::string value = token.value(tracks);
    tb::ReplaceNoCase(output, token.token, value);
  }
  for (const tb::TokenText& token : tb::ColourTokens()) tb::ReplaceNoCase(output, token.token, token.replacement);
  for (const tb::TrackToken& token : tb::PlaylistTokens()) tb::ReplaceNoCase(output, token.token, token.value(tracks));
  if (!playback.IsNull()) {
    for (const tb::PlaybackToken& token : tb::PlaybackTokens()) {
      const std::string value = token.value(playback, tracks);
      tb::ReplaceNoCase(output, token.token, value);
    }
  }
  tb::ReplaceFieldTokens(output, [&tracks](std::string_view name) {
    for (const tb::FieldPrefix& prefix : tb::FieldPrefixes()) {
      if (!text::StartsWithNoCase(name, prefix.prefix)) continue;
      const tb::HostFile& file = tracks.Track(prefix.selector);
      // For "previous.Composer" the prefix is cut off and "Composer" is read from the previous
      // track; without such a track the value is "n/a". Names are not checked against the host's
      // list here, so the reference shows no message boxes.
      return file.IsNull() ? std::string("n/a") : file.Field(name.substr(prefix.prefix.size()));
    }
    return tracks.Current().Field(name);
  });
  for (const auto& [token, value] : applicationTokens) tb::ReplaceNoCase(output, token, value);
  return output;
}

// The Text, ToolTip and PopupPlaylistTokens values of the bundled skins.
std::vector<std::string> BundledSkinTemplates() {
  std::vector<std::string> templates;
  const char* source = std::getenv("TB_SOURCE_DIR");
  // The empty list makes the calling test fail at its minimum count, so that test needs the
  // variable to be set.
  if (source == nullptr) return templates;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source) / "skins")) {
    std::ifstream ini(entry.path() / "Config.INI");
    for (std::string line; std::getline(ini, line);) {
      for (const char* key : {"Text=", "ToolTip=", "PopupPlaylistTokens="}) {
        // The key must begin the line and match in letter case: "Text=<Name>" adds "<Name>",
        // whereas a key in the middle of a line adds nothing.
        if (line.rfind(key, 0) == 0) templates.push_back(line.substr(std::strlen(key)));
      }
    }
  }
  return templates;
}

TEST_F(ExpandTokensTest, ReadingOnlyNamedValuesGivesTheSameTextAsReadingAll) {
  std::vector<std::string> templates = BundledSkinTemplates();
  // Guards against a comparison that passes only because hardly any skin template was found.
  ASSERT_GT(templates.size(), 20u);
  std::vector<std::string_view> tokens;
  for (const tb::TrackToken& token : tb::FixedTrackTokens()) tokens.push_back(token.token);
  for (const tb::TokenText& token : tb::ColourTokens()) tokens.push_back(token.token);
  for (const tb::TrackToken& token : tb::PlaylistTokens()) tokens.push_back(token.token);
  for (const tb::PlaybackToken& token : tb::PlaybackTokens()) tokens.push_back(token.token);
  for (const auto& [token, value] : applicationTokens_) tokens.push_back(token);
  std::string all;
  for (const std::string_view token : tokens) {
    // Each token is tried as spelled, in lower case and in upper case, once by itself in brackets
    // and once in the long template that holds them all.
    for (const std::string& form : {std::string(token), text::ToLowerAscii(token), text::ToUpperAscii(token)}) {
      templates.push_back("[" + form + "]");
      all += form + "|";
    }
  }
  templates.push_back(all + "<\"Mood\"><\"previous.Composer\"><\"next.Name\">");

  // Values that hold tokens of earlier and later steps.
  Current().name = "<Artist>/<Playback.Position>/<\"Mood\">/<Number>/<red>";
  // <Artist> is replaced before <Name>, so this value is expanded in turn to the title, whose own
  // "<Artist>" then stays.
  Current().artist = "<Name>";
  // The first token is resolved by the running field scan, the second by the application step
  // after it.
  Current().fields["Mood"] = "<\"Composer\"> <Application.Name>";
  const tb::CMJTracks tracks = tb::CurrentTracks();
  for (const bool withPlayback : {true, false}) {
    const tb::HostPlayback playback = withPlayback ? tb::Playback() : tb::HostPlayback();
    for (const std::string& templ : templates) {
      std::string lazily;
      tb::ExpandTokens(tracks, templ, applicationTokens_, lazily, playback);
      // Both sides use the same track set and player, so a difference can come only from the
      // expansion itself.
      EXPECT_EQ(lazily, ExpandReadingEverything(tracks, templ, applicationTokens_, playback)) << templ;
    }
  }
}

TEST_F(ExpandTokensTest, AHostFailureEndsTheExpansionWithThePartialText) {
  // The failure strikes at <Genre>, after the title and the duration have been replaced.
  host_->Fail(Object::kFile, 7, com::E_FAIL);
  const tb::CMJTracks tracks = tb::CurrentTracks();
  std::string output = "before";
  try {
    // Called directly, because Expand() returns its text only on success and the partial output
    // would be lost with the exception.
    tb::ExpandTokens(tracks, "<Name> <Duration> <Genre> <Year> <red>", applicationTokens_, output,
                     tb::HostPlayback());
    FAIL() << "no failure";
  } catch (const com::ComError& error) {
    EXPECT_EQ(error.Error(), com::E_FAIL);
  }
  // The earlier content is gone, as the output took over the template before the failure. <red>
  // remains because colours come after all fixed tokens.
  EXPECT_EQ(output, "Title 3 3:23 <Genre> <Year> <red>");
}

TEST_F(ExpandTokensTest, AFieldListFailureIsReportedAndReadAgainLater) {
  host_->Fail(Object::kField, 1, com::E_FAIL);
  EXPECT_THROW(Expand("<Name> <\"Mood\">"), com::ComError);
  host_->ClearFaults();
  // This fault can only take effect if the names are asked for again, so the failed attempt before
  // must not have been remembered as a finished list.
  host_->Fail(Object::kRoot, 21, com::DISP_E_EXCEPTION);
  EXPECT_THROW(Expand("<\"Mood\">"), com::ComError);
  // Just one box after two failures: the first one raised the error without any message.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Crash while trying to get the field object!"}));
  host_->ClearFaults();
  // With the faults cleared the list is read successfully, and the box count below stays at one.
  EXPECT_EQ(Expand("<\"Mood\">"), "calm 3");
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(ExpandTokensTest, ANullFieldInformationRaisesPointerErrors) {
  // The call succeeds but yields no object, which has to surface as an error and not as a null
  // access.
  host_->ReturnNull(Object::kRoot, 21);
  try {
    Expand("<\"Mood\">");
    FAIL() << "no failure";
  } catch (const com::ComError& error) {
    EXPECT_EQ(error.Error(), com::E_POINTER);
  }
}

}  // namespace
