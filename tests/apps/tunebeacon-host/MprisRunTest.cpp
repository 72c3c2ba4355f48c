// Whole runs of tunebeacon-host --mpris against the fake player on a private
// bus: the run follows the player in real time, and ends cleanly on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/IsolatedHome.h"
#include "support/Mpris.h"
#include "support/ScopedRegistry.h"
#include "support/TempDir.h"

// POSIX leaves it to the program to declare this variable. The child's environment is copied from
// it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Builds the metadata of one track. The title also ends the track id, a D-Bus object path, so it
// may hold only letters, digits and underscores. The length is in microseconds: 300000000 is the
// 300 seconds that the JSON check expects.
json Song(const std::string& title, const std::string& artist) {
  return {{"mpris:trackid", {{"type", "o"}, {"value", "/org/tb/track/" + title}}},
          {"xesam:title", title},
          {"xesam:artist", json::array({artist})},
          {"xesam:url", "file:///music/" + title + ".flac"},
          {"mpris:length", 300000000}};
}

// tunebeacon-host started with an argument vector on the test's bus, its
// events going to a file the test reads as the run goes.
class HostProcess {
 public:
  // Starts the host at once and returns without waiting for it, so a test has to use WaitFor
  // before it relies on anything the host does.
  HostProcess(const testsupport::TempDir& dir, const std::string& busAddress, std::vector<std::string> args)
      : events_(dir.Path() / "events.jsonl"), out_(dir.Path() / "stdout.txt"), err_(dir.Path() / "stderr.txt") {
    std::vector<std::string> argv = {TB_HOST_PATH, "--events", events_.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // The test's bus address goes in ahead of the inherited variables, so a lookup that stops at
    // the first match finds it even if the environment already names another bus.
    std::vector<std::string> env = {"DBUS_SESSION_BUS_ADDRESS=" + busAddress};
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    // The pointers are taken only once the string vectors are complete, since a growing vector may
    // move its strings. Both arrays end in a null pointer, as posix_spawn requires.
    std::vector<char*> argp;
    for (auto& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 of the child go to separate files, which Err joins again for the failure
    // messages.
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    posix_spawn(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
  }
  // Reached with a live child when a failed ASSERT leaves the test early. The kill keeps the host
  // from outliving the test, and waitpid collects it so that no zombie stays behind.
  ~HostProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Reads the whole file anew on each call, so events from earlier in the run are returned again
  // and WaitFor can match one that has already happened.
  std::vector<json> Events() const {
    std::vector<json> events;
    std::ifstream in(events_);
    for (std::string line; std::getline(in, line);) {
      // The host may be in the middle of writing the last line. Parsing without exceptions lets
      // such a piece be skipped, and a later call reads it whole.
      const json event = json::parse(line, nullptr, false);
      if (!event.is_discarded()) events.push_back(event);
    }
    return events;
  }

  // Waits up to ten seconds for an event that matches.
  bool WaitFor(const std::function<bool(const json&)>& matches) const {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
      // The predicate runs once per event, so it is not called at all while the file has none.
      for (const json& event : Events()) {
        if (matches(event)) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  // Sends the signal and returns the exit status.
  int Stop(int signal) {
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    // The process has been collected and its id may be reused, so the destructor must not signal
    // it.
    pid_ = -1;
    // Death by a signal gives -1, which sets it apart from a normal exit with status 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Waits without a time limit, so it suits only runs that end by themselves.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The steps (stdout, as the events go to a file) and any message (stderr).
  std::string Err() const { return testsupport::ReadFile(out_) + testsupport::ReadFile(err_); }

 private:
  fs::path events_;
  fs::path out_;
  fs::path err_;
  pid_t pid_ = -1;
};

// The name is looked up only for track events, because reading a const json with [] needs the key
// to be present.
bool IsTrack(const json& e, const std::string& name) { return e["event"] == "track" && e["name"] == name; }

int Count(const std::vector<json>& events, const std::function<bool(const json&)>& matches) {
  int n = 0;
  for (const json& e : events) n += matches(e) ? 1 : 0;
  return n;
}

// Tells whether a file was replaced even if its text stayed the same, as the new file has another
// inode. The result is 0 if the file can't be read by stat.
ino_t Inode(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class MprisRun : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::RunCapture({TB_HOST_PATH, "--register", TB_PLUGIN_PATH}, {});
    // The temporary stream is closed at the end of this statement, so the settings are on disk
    // before a test starts the host.
    std::ofstream(dir_.Path() / "settings.ini") << "[NowPlaying]\nFolder=" << (dir_.Path() / "stream").string()
                                                << "\n";
    fs::create_directories(dir_.Path() / "stream");
  }

  std::string Settings() const { return (dir_.Path() / "settings.ini").string(); }

  // A HostProcess is a local of the test body and is destroyed before these members, so the child
  // is gone before its bus and directory are.
  testsupport::TempDir dir_;
  testsupport::IsolatedHome home_;
  testsupport::ScopedRegistry store_;
  testsupport::SessionBus bus_;
};

TEST_F(MprisRun, FollowsThePlayerAndEndsCleanlyOnSigterm) {
  // Held in an optional so that the player can be destroyed in the middle of the test while the
  // host runs on.
  std::optional<testsupport::FakePlayer> player(std::in_place, bus_, "fake");
  player->Track(Song("One", "Ann"));
  player->Status("Playing");
  HostProcess host(dir_, bus_.Address(), {"--mpris", "fake", "--settings", Settings()});
  ASSERT_TRUE(host.WaitFor([](const json& e) { return IsTrack(e, "One"); })) << host.Err();
  ASSERT_TRUE(host.WaitFor([](const json& e) { return e["event"] == "popup" && e["state"] == "Showing"; }));
  const fs::path text = dir_.Path() / "stream" / "nowplaying.txt";
  EXPECT_EQ(testsupport::ReadFile(text), "Ann - One\n");

  player->Track(Song("Two", "Bo"));
  ASSERT_TRUE(host.WaitFor([](const json& e) { return IsTrack(e, "Two"); }));
  // The predicate ignores its event and looks at the file instead. It is sure to be called, as
  // track events are already recorded, so this polls until the new text is there.
  ASSERT_TRUE(host.WaitFor([&](const json&) { return testsupport::ReadFile(text) == "Bo - Two\n"; }));
  const auto nowPlaying = json::parse(testsupport::ReadFile(dir_.Path() / "stream" / "nowplaying.json"));
  EXPECT_EQ(nowPlaying["name"], "Two");
  EXPECT_EQ(nowPlaying["duration"], 300);
  EXPECT_TRUE(fs::exists(dir_.Path() / "stream" / "nowplaying.png"));

  // Pausing, seeking and playing on are no track change: no event, no
  // popup, no file written.
  const ino_t written = Inode(text);
  const size_t popups = Count(host.Events(), [](const json& e) { return e["event"] == "popup"; });
  player->Status("Paused");
  player->Command({{"cmd", "position"}, {"us", 120000000}});
  player->Status("Playing");
  // Something that must not happen can't be waited for, so the host gets a real second in which to
  // react wrongly.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(Count(host.Events(), [](const json& e) { return IsTrack(e, "Two"); }), 1);
  EXPECT_EQ(Count(host.Events(), [](const json& e) { return e["event"] == "popup"; }), popups);
  EXPECT_EQ(Inode(text), written);

  // The player quits; another one appears and is taken.
  player->Quit();
  player.reset();
  // The bus name only begins with the "fake" given to --mpris, and the host is still expected to
  // take this player.
  testsupport::FakePlayer other(bus_, "fake.instance2");
  other.Track(Song("Three", "Cy"));
  other.Status("Playing");
  ASSERT_TRUE(host.WaitFor([](const json& e) { return IsTrack(e, "Three"); }));

  EXPECT_EQ(host.Stop(SIGTERM), 0) << host.Err();
  // Read again after the exit, when the output is complete with its shutdown steps.
  const std::string steps = host.Err();
  EXPECT_NE(steps.find("MPRIS player org.mpris.MediaPlayer2.fake"), std::string::npos) << steps;
  EXPECT_NE(steps.find("interrupted"), std::string::npos) << steps;
  EXPECT_NE(steps.find("Terminate: S_OK"), std::string::npos) << steps;
  EXPECT_NE(steps.find("DllCanUnloadNow: S_OK"), std::string::npos) << steps;
}

TEST_F(MprisRun, WithoutAPlayerItWaitsAndSecondsAreRealOnes) {
  // Taken before the host starts, so its start-up can only lengthen the measured time.
  const auto start = Clock::now();
  HostProcess host(dir_, bus_.Address(), {"--mpris", "--seconds", "1"});
  EXPECT_EQ(host.Wait(), 0) << host.Err();
  EXPECT_GE(Clock::now() - start, std::chrono::seconds(1));
  EXPECT_NE(host.Err().find("no MPRIS player on the session bus yet: waiting for one"), std::string::npos) << host.Err();
  EXPECT_EQ(Count(host.Events(), [](const json& e) { return e["event"] == "track"; }), 0);
}

TEST_F(MprisRun, SigintEndsItToo) {
  testsupport::FakePlayer player(bus_, "fake");
  player.Track(Song("One", "Ann"));
  player.Status("Playing");
  HostProcess host(dir_, bus_.Address(), {"--mpris"});
  // Waiting for the track makes sure the signal arrives while the run is under way.
  ASSERT_TRUE(host.WaitFor([](const json& e) { return IsTrack(e, "One"); })) << host.Err();
  EXPECT_EQ(host.Stop(SIGINT), 0) << host.Err();
  EXPECT_NE(host.Err().find("DllCanUnloadNow: S_OK"), std::string::npos) << host.Err();
}

TEST_F(MprisRun, AnUnreachableBusIsASetupError) {
  // Nothing listens at this path in the test's fresh directory. The exit status 2 tells a failed
  // setup from a run that ended well.
  HostProcess host(dir_, "unix:path=" + (dir_.Path() / "no-bus").string(), {"--mpris"});
  EXPECT_EQ(host.Wait(), 2);
  EXPECT_NE(host.Err().find("session bus unreachable"), std::string::npos) << host.Err();
}

}  // namespace
