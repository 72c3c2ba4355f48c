/*
 * Runs the MPRIS host against scripted players on a private session bus and reads the outcome
 * through the plug-in's own tb:: calls, so a check covers the whole way between the two. A test
 * sets up its players, starts the host and thereby attaches the host's root object to the plug-in
 * side. Later changes reach the host when its bus descriptor is polled and Process() runs, which
 * WaitFor does. Tests therefore wait for a condition after a player changes instead of reading at
 * once.
 */
#include "mprishost/Host.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "host/HostAccess.h"
#include "platform/com/ComError.h"
#include "platform/desktop/Desktop.h"
#include "support/Mpris.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Gives the fake player an explicit D-Bus signature for a value, such as "o" for an object path or
// "i" for a 32-bit integer, which plain JSON cannot express.
json Typed(const char* type, json value) { return {{"type", type}, {"value", std::move(value)}}; }

// The id makes both the track's object path and its file name: Song("2", "Two") is /org/tb/track/2
// and lies at /music/2.flac. The length is 200 seconds, in microseconds.
json Song(const std::string& id, const std::string& title) {
  return {{"mpris:trackid", Typed("o", "/org/tb/track/" + id)},
          {"xesam:title", title},
          {"xesam:artist", json::array({"Ann"})},
          {"xesam:url", "file:///music/" + id + ".flac"},
          {"mpris:length", 200000000}};
}

// A private bus with the plug-in's host state reset around each test; the
// host is made when the test asks, after the players it wants are there.
class MprisHostTest : public ::testing::Test {
 protected:
  MprisHostTest() { desktop::Reset(); tb::HostState::Reset(); }
  // This body runs before the members are destroyed, so the plug-in side is reset while host_ and
  // the bus still exist.
  ~MprisHostTest() override { tb::HostState::Reset(); }

  // An empty name leaves the choice of player to the host. The attach has to follow the emplace,
  // since the tb:: calls work on the host that was attached last.
  mprishost::Host& StartHost(const std::string& player = {}) {
    host_.emplace(mprishost::Options{.player = player, .busAddress = bus_.Address(), .artFolder = art_.Path() / "art"});
    tb::AttachHost(tb::HostAutomation::Query(host_->Root().Get()));
    return *host_;
  }

  // Lets the host handle the bus, as the UI thread's wait would, until
  // holds() does; false after five seconds without.
  bool WaitFor(const std::function<bool()>& holds) {
    const auto end = Clock::now() + std::chrono::seconds(5);
    // The condition is checked before the clock and before the bus, so one that holds already
    // returns at once, without handling a message.
    while (!holds()) {
      if (Clock::now() > end) return false;
      pollfd p{host_->State().Descriptor(), POLLIN, 0};
      // The wait ends after 20 ms even on a quiet bus, so that holds() is asked again and the
      // deadline is noticed. Process() runs in either case, so the result of poll is not needed.
      poll(&p, 1, 20);
      host_->State().Process();
    }
    return true;
  }

  std::string CurrentName() {
    const tb::CMJTracks tracks = tb::CurrentTracks();
    return tracks.Current() ? tracks.Current().Name() : std::string("<none>");
  }

  // Whether the player has received a call with this member.
  static bool Received(testsupport::FakePlayer& player, const json& call) {
    // A call is a list of the member's name and its arguments, such as SetPosition, a track path
    // and a time. A match at any place counts; order and repeats are not looked at.
    for (const json& c : player.Calls()) {
      if (c == call) return true;
    }
    return false;
  }

  // Points a child process such as playerctl at the private bus instead of the user's session.
  std::vector<std::string> Env() const { return {"DBUS_SESSION_BUS_ADDRESS=" + bus_.Address()}; }

  // Members are destroyed in reverse order, so the host goes first, while its bus and its picture
  // folder are still there. Keep the bus ahead of the host.
  testsupport::SessionBus bus_;
  testsupport::TempDir art_;
  std::optional<mprishost::Host> host_;
};

// The player has its values before the host starts, so they come from the host's first read and no
// waiting is needed.
TEST_F(MprisHostTest, EveryFieldOfThePlayersMetadataReachesThePlugIn) {
  testsupport::FakePlayer player(bus_, "fake");
  player.Track({{"mpris:trackid", Typed("o", "/org/tb/track/1")},
                {"xesam:title", "Blue Train"},
                {"xesam:artist", json::array({"John", "Lee"})},
                {"xesam:album", "Sessions"},
                {"xesam:albumArtist", json::array({"Quintet"})},
                {"xesam:genre", json::array({"Jazz"})},
                {"xesam:trackNumber", Typed("i", 3)},
                {"xesam:discNumber", Typed("i", 2)},
                {"xesam:contentCreated", "1957-09-15"},
                {"xesam:comment", json::array({"mono"})},
                {"xesam:url", "file:///music/Blue%20Train.flac"},
                {"xesam:userRating", 0.6},
                {"mpris:length", 643000000}});
  player.Status("Playing");
  player.Command({{"cmd", "volume"}, {"value", 0.37}});
  StartHost();

  // The plug-in's states are numbers: 2 is playing, 1 paused and 0 stopped.
  EXPECT_EQ(tb::Playback().State(), 2);
  EXPECT_EQ(tb::Playback().Duration(), 643);
  EXPECT_EQ(tb::Mixer().Volume(), 37);
  const tb::CMJTracks tracks = tb::CurrentTracks();
  ASSERT_TRUE(tracks.Current());
  const tb::HostFile& file = tracks.Current();
  EXPECT_EQ(tracks.Filename(), "/music/Blue Train.flac");
  EXPECT_EQ(tracks.Extension(), "flac");
  // A player without a track list counts as a list of one, with no neighbours.
  EXPECT_EQ(tracks.Total(), 1);
  EXPECT_FALSE(tracks.Previous());
  EXPECT_FALSE(tracks.Next());
  EXPECT_EQ(file.Name(), "Blue Train");
  EXPECT_EQ(file.Artist(), "John; Lee");
  EXPECT_EQ(file.Album(), "Sessions");
  EXPECT_EQ(file.Genre(), "Jazz");
  EXPECT_EQ(file.TrackNumber(), 3);
  EXPECT_EQ(file.Year(), 1957);
  EXPECT_EQ(file.Notes(), "mono");
  EXPECT_EQ(file.Duration(), 643);
  // 643 seconds are 10 * 60 + 43.
  EXPECT_EQ(file.DurationText(), "10:43");
  // The rating 0.6 of the player's scale is 0.6 * 5 = 3 stars.
  EXPECT_EQ(file.Rating(), 3);
  EXPECT_EQ(file.Field("Album Artist"), "Quintet");
  EXPECT_EQ(file.Field("Disc Number"), "2");
  EXPECT_EQ(file.Field("Comment"), "mono");
  EXPECT_EQ(tb::FieldInfo().Count(), static_cast<std::int32_t>(hostsim::StandardFieldNames().size() +
                                                                 mprishost::ExtraFieldNames().size()));
}

TEST_F(MprisHostTest, FollowsTrackChangesPauseAndPosition) {
  testsupport::FakePlayer player(bus_, "fake");
  player.Track(Song("1", "One"));
  player.Status("Playing");
  StartHost();
  std::vector<std::string> started;
  // Registered after the start, so the track that was already playing is not recorded and the list
  // begins with "Two".
  host_->State().OnTrackStart([&](std::int32_t, const hostsim::Track& track) { started.push_back(track.name); });

  player.Track(Song("2", "Two"));
  ASSERT_TRUE(WaitFor([&] { return CurrentName() == "Two"; }));
  EXPECT_EQ(tb::CurrentTracks().Filename(), "/music/2.flac");
  EXPECT_EQ(started, std::vector<std::string>{"Two"});

  player.Status("Paused");
  ASSERT_TRUE(WaitFor([] { return tb::Playback().State() == 1; }));
  player.Command({{"cmd", "position"}, {"us", 42500000}});
  // No wait is needed here, as reading the position asks the player itself. 42.5 seconds are cut
  // to 42.
  EXPECT_EQ(tb::Playback().Position(), 42);

  // A seek through the host goes to the current track id; the player's
  // Seeked signal moves the position the host knows.
  tb::Playback().SetPosition(100);
  // The host's 100 seconds go out as 100000000 microseconds, together with the id of the track now
  // playing, not of the one the test began with.
  ASSERT_TRUE(WaitFor([&] { return Received(player, {"SetPosition", "/org/tb/track/2", 100000000}); }));
  EXPECT_EQ(tb::Playback().Position(), 100);

  player.Status("Stopped");
  ASSERT_TRUE(WaitFor([] { return tb::Playback().State() == 0; }));
  // Playing the same track again is no new start.
  player.Status("Playing");
  ASSERT_TRUE(WaitFor([] { return tb::Playback().State() == 2; }));
  EXPECT_EQ(started, std::vector<std::string>{"Two"});
}

TEST_F(MprisHostTest, CommandsReachThePlayer) {
  testsupport::FakePlayer player(bus_, "fake");
  player.Track(Song("1", "One"));
  StartHost();
  // The order of the cases counts: MPRIS has no mute, so muting sets the volume to 0.0 and
  // unmuting brings back the 0.3 that SetVolume(30) set before. Percent go out as fractions of 1.
  const struct {
    std::function<void()> act;
    json call;
  } kCases[] = {
      {[] { tb::Playback().Play(); }, {"Play"}},
      {[] { tb::Playback().Pause(); }, {"Pause"}},
      {[] { tb::Playback().Next(); }, {"Next"}},
      {[] { tb::Playback().Previous(); }, {"Previous"}},
      {[] { tb::Playback().Stop(); }, {"Stop"}},
      {[] { tb::Mixer().SetVolume(30); }, {"Set", "Volume", 0.3}},
      {[] { tb::Mixer().SetMute(true); }, {"Set", "Volume", 0.0}},
      {[] { tb::Mixer().SetMute(false); }, {"Set", "Volume", 0.3}},
  };
  for (const auto& c : kCases) {
    c.act();
    EXPECT_TRUE(WaitFor([&] { return Received(player, c.call); })) << c.call.dump();
  }
  // The volume from before the muting is known again, and a volume above zero is not taken for
  // mute.
  EXPECT_EQ(tb::Mixer().Volume(), 30);
  EXPECT_FALSE(tb::Mixer().Mute());

  // playerctl, another client of the bus, sees what the commands did.
  tb::Playback().Play();
  // Once the host sees the new state the player has taken the command, so playerctl, asked only
  // then, cannot read the old one.
  ASSERT_TRUE(WaitFor([] { return tb::Playback().State() == 2; }));
  EXPECT_EQ(testsupport::RunCapture({"playerctl", "--player=fake", "status"}, Env()), "Playing\n");
  tb::Playback().Pause();
  ASSERT_TRUE(WaitFor([] { return tb::Playback().State() == 1; }));
  EXPECT_EQ(testsupport::RunCapture({"playerctl", "--player=fake", "status"}, Env()), "Paused\n");
  EXPECT_EQ(testsupport::RunCapture({"playerctl", "--player=fake", "volume"}, Env()), "0.300000\n");
  // And the host sees what playerctl does.
  testsupport::RunCapture({"playerctl", "--player=fake", "play"}, Env());
  EXPECT_TRUE(WaitFor([] { return tb::Playback().State() == 2; }));
}

TEST_F(MprisHostTest, RatingsAreKeptInTheHostForEachTrack) {
  testsupport::FakePlayer player(bus_, "fake");
  player.Track(Song("1", "One"));
  StartHost();
  // Song() carries no rating, so the 4 read back can only come from what the host keeps.
  tb::CurrentTracks().Current().SetRating(4);
  EXPECT_EQ(tb::CurrentTracks().Current().Rating(), 4);
  // Ratings end at 5; a higher one raises an error instead of being cut down, unlike a rating in
  // the metadata.
  EXPECT_THROW(tb::CurrentTracks().Current().SetRating(6), com::ComError);
  player.Track(Song("2", "Two"));
  ASSERT_TRUE(WaitFor([&] { return CurrentName() == "Two"; }));
  EXPECT_EQ(tb::CurrentTracks().Current().Rating(), 0);
  // Coming back to the same id and URL finds the rating of the first track again, untouched by the
  // change to the second.
  player.Track(Song("1", "One"));
  ASSERT_TRUE(WaitFor([&] { return CurrentName() == "One"; }));
  EXPECT_EQ(tb::CurrentTracks().Current().Rating(), 4);
}

TEST_F(MprisHostTest, ATrackListGivesThePreviousAndNextTracks) {
  testsupport::FakePlayer player(bus_, "fake");
  // The current index counts from 0, so 1 is the middle track, which has a neighbour on both
  // sides.
  player.Command({{"cmd", "tracks"}, {"list", {Song("1", "One"), Song("2", "Two"), Song("3", "Three")}}, {"current", 1}});
  StartHost();
  tb::CMJTracks tracks = tb::CurrentTracks();
  ASSERT_TRUE(tracks.Previous() && tracks.Next());
  EXPECT_EQ(tracks.Previous().Name(), "One");
  EXPECT_EQ(tracks.Current().Name(), "Two");
  EXPECT_EQ(tracks.Next().Name(), "Three");
  // A step in the playlist becomes a GoTo with the id of the track at that place, here the third.
  tb::CurrentPlaylist().SetPosition(tb::CurrentPlaylist().Position() + 1);
  ASSERT_TRUE(WaitFor([&] { return CurrentName() == "Three"; }));
  EXPECT_TRUE(Received(player, {"GoTo", "/org/tb/track/3"}));
  tracks = tb::CurrentTracks();
  EXPECT_EQ(tracks.Previous().Name(), "Two");
  // At the end of the list the next track is null, while the previous one moves up to "Two".
  EXPECT_FALSE(tracks.Next());
}

TEST_F(MprisHostTest, ChoosesTheNamedPlayerElseThePlayingOneElseTheFirst) {
  testsupport::FakePlayer first(bus_, "alpha");
  // MPRIS players may add an instance suffix to their bus name. Asking for plain "beta" has to
  // find this one too.
  testsupport::FakePlayer second(bus_, "beta.instance7");
  first.Track(Song("a", "A"));
  second.Track(Song("b", "B"));
  second.Status("Playing");
  // The playing one wins although alpha was on the bus first.
  EXPECT_EQ(StartHost().State().PlayerName(), "org.mpris.MediaPlayer2.beta.instance7");
  EXPECT_EQ(CurrentName(), "B");
  // The old host is dropped before a new one starts, so the choice is made afresh from what is on
  // the bus.
  host_.reset();
  EXPECT_EQ(StartHost("alpha").State().PlayerName(), "org.mpris.MediaPlayer2.alpha");
  host_.reset();
  EXPECT_EQ(StartHost("beta").State().PlayerName(), "org.mpris.MediaPlayer2.beta.instance7");
  host_.reset();
  second.Status("Paused");
  // With nobody playing, the first one is taken.
  EXPECT_EQ(StartHost().State().PlayerName(), "org.mpris.MediaPlayer2.alpha");
  host_.reset();
  // A name that fits nobody leaves the host without a player; it does not fall back on one of the
  // others, and the state reads as stopped.
  EXPECT_EQ(StartHost("gamma").State().PlayerName(), "");
  EXPECT_EQ(tb::Playback().State(), 0);
}

TEST_F(MprisHostTest, WhenThePlayerQuitsAnotherIsTakenAndWithNoneItWaits) {
  // Held as optionals so that a player can be made again later under the same bus name.
  std::optional<testsupport::FakePlayer> first(std::in_place, bus_, "alpha");
  std::optional<testsupport::FakePlayer> second(std::in_place, bus_, "beta");
  first->Track(Song("a", "A"));
  first->Status("Playing");
  second->Track(Song("b", "B"));
  StartHost();
  EXPECT_EQ(CurrentName(), "A");

  first->Quit();
  ASSERT_TRUE(WaitFor([&] { return host_->State().PlayerName() == "org.mpris.MediaPlayer2.beta"; }));
  EXPECT_EQ(CurrentName(), "B");
  // The second player was never set to playing, so the 0 shows that the state of the one that quit
  // is not carried over.
  EXPECT_EQ(tb::Playback().State(), 0);

  second->Quit();
  // With no player left the name is empty, and state, track count and position go back to zero
  // rather than keeping their last values.
  ASSERT_TRUE(WaitFor([&] { return host_->State().PlayerName().empty(); }));
  EXPECT_EQ(tb::Playback().State(), 0);
  EXPECT_EQ(tb::CurrentTracks().Total(), 0);
  EXPECT_EQ(tb::Playback().Position(), 0);

  first.emplace(bus_, "alpha");
  first->Track(Song("c", "Come back"));
  first->Status("Playing");
  // Title and status are set one after the other and may arrive apart, so both are part of the
  // condition.
  ASSERT_TRUE(WaitFor([&] { return CurrentName() == "Come back" && tb::Playback().State() == 2; }));
}

// While the player hangs, a call times out once, and the host answers with
// the last values it knows (the position moving on) until the player is
// back.
TEST_F(MprisHostTest, AHangingPlayerDoesNotStallTheHost) {
  testsupport::FakePlayer player(bus_, "fake");
  player.Track(Song("1", "One"));
  player.Command({{"cmd", "position"}, {"us", 10000000}});
  player.Status("Playing");
  StartHost();
  EXPECT_EQ(tb::Playback().Position(), 10);
  // A tick of the plug-in waits for the bus once at most: for the position.
  const std::int64_t trips = host_->State().RoundTrips();
  EXPECT_EQ(tb::Playback().State(), 2);
  EXPECT_EQ(tb::CurrentTracks().Current().Name(), "One");
  EXPECT_EQ(tb::Playback().Duration(), 200);
  EXPECT_EQ(tb::Mixer().Volume(), 100);
  EXPECT_GE(tb::Playback().Position(), 10);
  EXPECT_EQ(host_->State().RoundTrips() - trips, 1);
  player.Command({{"cmd", "hang"}, {"seconds", 2}});

  // Reads what the plug-in reads in one tick and returns how long that took. The position starts
  // at 10 and moves on with the clock; the test takes far less than ten seconds, so it has to stay
  // below 20.
  const auto tick = [] {
    const auto start = Clock::now();
    const std::int32_t state = tb::Playback().State();
    const std::string name = tb::CurrentTracks().Current().Name();
    const std::int32_t position = tb::Playback().Position();
    EXPECT_EQ(state, 2);
    EXPECT_EQ(name, "One");
    EXPECT_GE(position, 10);
    EXPECT_LT(position, 20);
    return Clock::now() - start;
  };
  // The first tick waits for the time-out at most; the next do not wait.
  EXPECT_LT(tick(), std::chrono::milliseconds(1000));
  EXPECT_TRUE(host_->State().Hanging());
  EXPECT_LT(tick(), std::chrono::milliseconds(100));
  // Handling the bus is enough for the host to notice that the player answers again; no new call
  // from the plug-in is needed.
  ASSERT_TRUE(WaitFor([&] { return !host_->State().Hanging(); }));
  player.Track(Song("2", "Two"));
  EXPECT_TRUE(WaitFor([&] { return CurrentName() == "Two"; }));
}

TEST_F(MprisHostTest, BrokenMetadataIsTakenAsFarAsItGoes) {
  testsupport::FakePlayer player(bus_, "fake");
  StartHost();
  const std::string huge(1 << 20, 'x');
  // Besides wrong types the cases cover a title of 1 MiB, cut to kMaxTextBytes, and a title sent
  // as the bytes 41 FF 42, read as text with the bad byte replaced. A length of -300 gives 0, one
  // sent as a real number, 61.5e6, gives 61, and an empty artist is dropped from the list, so ""
  // and "X" give "X".
  const struct {
    json metadata;
    std::string name;
    std::string artist;
    std::int32_t duration;
  } kCases[] = {
      {json::object(), "", "", 0},
      {{{"xesam:title", Typed("i", 5)}, {"xesam:artist", "Solo"}, {"xesam:url", "file:///m/a.mp3"}}, "", "Solo", 0},
      {{{"xesam:title", huge}, {"xesam:url", "file:///m/b.mp3"}}, std::string(mprishost::kMaxTextBytes, 'x'), "", 0},
      {{{"xesam:title", {{"type", "ay"}, {"hex", "41ff42"}}}, {"xesam:url", "file:///m/c.mp3"}}, "A\xEF\xBF\xBD" "B", "", 0},
      {{{"xesam:title", "Neg"}, {"mpris:length", -300}, {"xesam:url", "file:///m/d.mp3"}}, "Neg", "", 0},
      {{{"xesam:title", "Real"}, {"mpris:length", 61.5e6}, {"xesam:artist", Typed("as", {"", "X"})}}, "Real", "X", 61},
  };
  for (const auto& c : kCases) {
    player.Track(c.metadata);
    ASSERT_TRUE(WaitFor([&] {
      const tb::CMJTracks tracks = tb::CurrentTracks();
      // Empty metadata means no current track, so its case waits for the track to be missing. The
      // others wait for the title, which differs from one case to the next and so shows that the
      // new metadata has arrived.
      return c.metadata.empty() ? !tracks.Current() : tracks.Current() && tracks.Current().Name() == c.name;
    })) << c.metadata.dump().substr(0, 200);
    // Without a track there is no artist to read.
    if (c.metadata.empty()) continue;
    EXPECT_EQ(tb::CurrentTracks().Current().Artist(), c.artist);
    EXPECT_EQ(tb::Playback().Duration(), c.duration);
  }
}

TEST_F(MprisHostTest, PicturesComeFromFileUrlsAndFromTheWebOnce) {
  testsupport::TempDir served;
  // Begins with the PNG signature but is no whole picture, so the cache is checked for the same
  // bytes, not for something that decodes.
  const std::string png = "\x89PNG\r\n\x1a\n picture";
  std::ofstream(served.Path() / "cover.png", std::ios::binary) << png;
  testsupport::HttpServer web(served.Path());
  testsupport::FakePlayer player(bus_, "fake");
  json song = Song("1", "One");
  song["mpris:artUrl"] = "file:///covers/one%20a.jpg";
  player.Track(song);
  StartHost();
  // A file URL is passed on as its decoded local path, without a copy in the cache folder.
  EXPECT_EQ(tb::CurrentTracks().Current().ImageFile(3), "/covers/one a.jpg");

  // The new track waits for its picture before it is shown.
  song = Song("2", "Two");
  song["mpris:artUrl"] = web.Url("redirect/cover.png");
  player.Track(song);
  ASSERT_TRUE(WaitFor([&] { return CurrentName() == "Two"; }));
  const std::string cached = tb::CurrentTracks().Current().ImageFile(3);
  ASSERT_FALSE(cached.empty());
  EXPECT_EQ(fs::path(cached).parent_path(), art_.Path() / "art");
  EXPECT_EQ(testsupport::ReadFile(cached), png);
  // One request for the redirect and one for the picture it leads to.
  EXPECT_EQ(web.Requests(), 2);

  // Pictures that are refused: a redirect to another scheme, one too large
  // and one that is missing. The track is shown without one.
  int n = 0;
  for (const char* path : {"ftp-redirect", "huge", "missing.png"}) {
    // The counter gives each refused picture a track id of its own, so that it comes as a new
    // track.
    song = Song("refused" + std::to_string(++n), path);
    song["mpris:artUrl"] = web.Url(path);
    player.Track(song);
    ASSERT_TRUE(WaitFor([&] { return CurrentName() == path; }));
    EXPECT_EQ(tb::CurrentTracks().Current().ImageFile(3), "") << path;
  }
  // The one file is the cover fetched above: refused downloads leave nothing behind, not even a
  // part.
  EXPECT_EQ(std::distance(fs::directory_iterator(art_.Path() / "art"), fs::directory_iterator()), 1);

  // Another host finds the picture in the cache without asking the web.
  const int requests = web.Requests();
  host_.reset();
  song = Song("2", "Two");
  song["mpris:artUrl"] = web.Url("redirect/cover.png");
  player.Track(song);
  StartHost();
  // The same URL leads to the same cached file, and the request count stays where it was.
  EXPECT_EQ(tb::CurrentTracks().Current().ImageFile(3), cached);
  EXPECT_EQ(web.Requests(), requests);
}

}  // namespace
