#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/FtpServer.h"
#include "support/IsolatedHome.h"
#include "support/ScopedRegistry.h"
#include "support/TempDir.h"
#include "support/XServer.h"
#include "platform/imaging/Codec.h"

// Xlib's headers come after every other header (their macros clash).
#include <X11/Xlib.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// How the host program is started, beyond its arguments.
struct Launch {
  enum class Stdout { kFile, kFull, kClosed };
  Stdout out = Stdout::kFile;
  // A limit on the size of each file the run writes, in bytes (0: none):
  // writes beyond it fail as on a full disk.
  rlim_t fileSizeLimit = 0;
  // Runs as an unprivileged user when the test runs as root, so that file
  // permissions apply to the run.
  bool unprivileged = false;
};

// The user an unprivileged run takes when the test runs as root.
constexpr uid_t kNobody = 65534;

// Runs tunebeacon-host with an argument vector, in this process's
// environment plus extra, and collects its exit status and output.
Outcome RunHost(const testsupport::TempDir& dir, std::vector<std::string> args,
                const std::vector<std::string>& extra = {}, const Launch& launch = {}) {
  std::string program = TB_HOST_PATH;
  std::vector<char*> argv{program.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env(extra);
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const fs::path out = dir.Path() / "stdout.txt";
  const fs::path err = dir.Path() / "stderr.txt";
  const int outFd = launch.out == Launch::Stdout::kFull ? ::open("/dev/full", O_WRONLY | O_CLOEXEC)
                                                        : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  const bool dropRoot = launch.unprivileged && ::geteuid() == 0;
  Outcome outcome;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only calls that are safe between fork and exec.
    if (launch.out == Launch::Stdout::kClosed) {
      ::close(1);
    } else {
      ::dup2(outFd, 1);
    }
    ::dup2(errFd, 2);
    if (launch.fileSizeLimit != 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{launch.fileSizeLimit, launch.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (dropRoot && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(127);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(outFd);
  ::close(errFd);
  if (pid > 0) {
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  }
  outcome.out = launch.out == Launch::Stdout::kFile ? testsupport::ReadFile(out) : "";
  outcome.err = testsupport::ReadFile(err);
  return outcome;
}

std::string ExampleLibrary() {
  const char* source = std::getenv("TB_SOURCE_DIR");
  return std::string(source ? source : ".") + "/examples/library.ini";
}

// Three tracks of 5, 7 and 3 seconds, playing from the first.
constexpr const char* kShortLibrary =
    "[Playback]\nState=2\n[Playlist]\nPosition=0\nCount=3\n"
    "[Track 1]\nFilename=/m/one.mp3\nName=One\nArtist=Ann\nDuration=5\n"
    "[Track 2]\nFilename=/m/two.flac\nName=Zw\xC3\xB6lf \"2\"\nDuration=7\n"
    "[Track 3]\nFilename=/m/three.ogg\nName=Three\nArtist=Cy\nDuration=3\n";

// The lines of a text, each parsed as JSON; a line that does not parse fails
// the test.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
  std::vector<nlohmann::json> events;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json event;
    EXPECT_NO_THROW(event = nlohmann::json::parse(line)) << line;
    events.push_back(event);
  }
  return events;
}

std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& events, const std::string& kind) {
  std::vector<nlohmann::json> found;
  for (const auto& e : events) {
    if (e.value("event", "") == kind) found.push_back(e);
  }
  return found;
}

// Each test has a registry store and a home of its own, which the host
// program and the plug-in it loads find through $TUNEBEACON_REGISTRY and the
// XDG variables.
class HostRun : public ::testing::Test {
 protected:
  void Register() { ASSERT_EQ(RunHost(dir, {"--register", TB_PLUGIN_PATH}).status, 0); }
  std::string ShortLibrary() const { return dir.Write("short.ini", kShortLibrary).string(); }

  testsupport::IsolatedHome home;
  testsupport::ScopedRegistry store;
  testsupport::TempDir dir;
};

TEST_F(HostRun, RegisterThenRunTheExampleLibrary) {
  const Outcome reg = RunHost(dir, {"--register", TB_PLUGIN_PATH});
  ASSERT_EQ(reg.status, 0) << reg.err;
  EXPECT_NE(reg.out.find("DllRegisterServer: S_OK"), std::string::npos) << reg.out;

  const Outcome run = RunHost(dir, {"--library", ExampleLibrary(), "--seconds", "3"}, {"TUNEBEACON_DEBUG=1"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  for (const char* step : {"control activated", "Init: S_OK", "running the desktop for 3 s",
                           "Terminate: S_OK", "control released", "DllCanUnloadNow: S_OK"}) {
    EXPECT_NE(run.out.find(step), std::string::npos) << step << "\n" << run.out;
  }
  EXPECT_NE(run.err.find("tunebeacon: host version 12.0.384"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Morning Ferry.mp3"), std::string::npos) << run.err;
}

TEST_F(HostRun, WithoutTheDebugVariableThePluginIsQuiet) {
  ASSERT_EQ(RunHost(dir, {"--register", TB_PLUGIN_PATH}).status, 0);
  const Outcome run = RunHost(dir, {"--library", ExampleLibrary(), "--seconds", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("tunebeacon:"), std::string::npos) << run.err;
}

TEST_F(HostRun, UnregisterLeavesThePluginUnfindable) {
  ASSERT_EQ(RunHost(dir, {"--register", TB_PLUGIN_PATH}).status, 0);
  const Outcome unreg = RunHost(dir, {"--unregister"});
  ASSERT_EQ(unreg.status, 0) << unreg.err;
  EXPECT_NE(unreg.out.find("DllUnregisterServer: S_OK"), std::string::npos);
  const Outcome run = RunHost(dir, {"--library", ExampleLibrary()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("plug-in not registered"), std::string::npos) << run.err;
}

TEST_F(HostRun, TheThreeSetupErrorsExitWithStatusTwo) {
  const Outcome unregistered = RunHost(dir, {"--library", ExampleLibrary()});
  EXPECT_EQ(unregistered.status, 2);
  EXPECT_NE(unregistered.err.find("plug-in not registered"), std::string::npos) << unregistered.err;

  const fs::path copy = dir.Path() / "libtunebeacon.so";
  fs::copy_file(TB_PLUGIN_PATH, copy);
  ASSERT_EQ(RunHost(dir, {"--register", copy.string()}).status, 0);
  fs::remove(copy);
  const Outcome missing = RunHost(dir, {"--library", ExampleLibrary()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("plug-in library missing"), std::string::npos) << missing.err;

  const Outcome unreadable = RunHost(dir, {"--library", (dir.Path() / "no-such.ini").string()});
  EXPECT_EQ(unreadable.status, 2);
  EXPECT_NE(unreadable.err.find("library file unreadable"), std::string::npos) << unreadable.err;

  EXPECT_EQ(RunHost(dir, {"--seconds"}).status, 2);
}

TEST_F(HostRun, EventsAreJsonLinesWithTheirKeysInTimeOrder) {
  Register();
  const std::string events = (dir.Path() / "events.jsonl").string();
  const Outcome run = RunHost(dir, {"--library", ShortLibrary(), "--events", events, "--speed", "max"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const auto all = JsonLines(testsupport::ReadFile(events));
  ASSERT_FALSE(all.empty());
  std::int64_t last = 0;
  for (const auto& e : all) {
    ASSERT_TRUE(e.is_object());
    ASSERT_TRUE(e["t"].is_number_integer()) << e;
    ASSERT_TRUE(e["event"].is_string()) << e;
    EXPECT_GE(e["t"].get<std::int64_t>(), last) << e;
    last = e["t"];
  }
  const auto tracks = OfKind(all, "track");
  ASSERT_EQ(tracks.size(), 3u);
  const std::int64_t starts[] = {0, 5000, 12000};
  const char* names[] = {"One", "Zw\xC3\xB6lf \"2\"", "Three"};
  const char* artists[] = {"Ann", "", "Cy"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tracks[i]["t"], starts[i]);
    EXPECT_EQ(tracks[i]["index"], i);
    EXPECT_EQ(tracks[i]["name"], names[i]);
    EXPECT_EQ(tracks[i]["artist"], artists[i]);
    EXPECT_TRUE(tracks[i]["file"].is_string());
  }
  EXPECT_EQ(tracks[1]["file"], "/m/two.flac");
  // Without --seconds the run ends once the player has stopped after the
  // last track (at 15 s) and the popup has gone, within one slice of the
  // loop (a second of virtual time).
  const auto popups = OfKind(all, "popup");
  ASSERT_FALSE(popups.empty());
  EXPECT_EQ(all.back()["event"], "popup");
  EXPECT_EQ(all.back()["state"], "Hidden");
  const auto at = run.out.find("ran for ");
  ASSERT_NE(at, std::string::npos) << run.out;
  const double ranFor = std::stod(run.out.substr(at + 8)) * 1000;
  EXPECT_GE(ranFor, 15000);
  EXPECT_GE(ranFor, all.back()["t"].get<double>());
  EXPECT_LT(ranFor, all.back()["t"].get<double>() + 1000);
}

TEST_F(HostRun, EventsOnStdoutLeaveTheStepsOnStderr) {
  Register();
  const Outcome run = RunHost(dir, {"--library", ShortLibrary(), "--events", "-", "--seconds", "6"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto all = JsonLines(run.out);
  EXPECT_EQ(OfKind(all, "track").size(), 2u) << run.out;
  EXPECT_NE(run.err.find("Init: S_OK"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("ran for 6.000 s"), std::string::npos) << run.err;
}

TEST_F(HostRun, WithoutAnEventsFileTheEventsAreReadableLines) {
  Register();
  const Outcome run = RunHost(dir, {"--library", ShortLibrary(), "--speed", "max"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(
      run.out.find("       12.000 s  track    index=2 file=\"/m/three.ogg\" name=\"Three\" artist=\"Cy\""),
      std::string::npos)
      << run.out;
}

// Two hotkeys with one key combination: the second cannot be registered, and
// the plug-in's warning shows which settings file the run read.
constexpr const char* kClashingHotkeys = "[Popup]\nToggleHotkey=Ctrl+Alt+P\nShowHotkey=Alt+Ctrl+P\n";

TEST_F(HostRun, TheSettingsOptionAndTheUsersOwnFileApply) {
  Register();
  const std::string settings = dir.Write("mine.ini", kClashingHotkeys).string();
  Outcome run =
      RunHost(dir, {"--library", ShortLibrary(), "--events", "-", "--seconds", "1", "--settings", settings});
  ASSERT_EQ(run.status, 0) << run.err;
  auto messages = OfKind(JsonLines(run.out), "message");
  ASSERT_EQ(messages.size(), 1u) << run.out;
  EXPECT_EQ(messages[0]["title"], "Tune Beacon");
  EXPECT_EQ(messages[0]["icon"], "exclamation");
  EXPECT_NE(messages[0]["text"].get<std::string>().find("'Alt+Ctrl+P'"), std::string::npos) << messages[0];

  run = RunHost(dir, {"--library", ShortLibrary(), "--events", "-", "--seconds", "1"});
  EXPECT_TRUE(OfKind(JsonLines(run.out), "message").empty()) << run.out;

  const testsupport::TempDir config;
  config.Write("Tunebeacon/Settings.INI", kClashingHotkeys);
  run = RunHost(dir, {"--library", ShortLibrary(), "--events", "-", "--seconds", "1"},
                {"XDG_CONFIG_HOME=" + config.Path().string()});
  EXPECT_EQ(OfKind(JsonLines(run.out), "message").size(), 1u) << run.out;
}

TEST_F(HostRun, HelpDescribesTheContract) {
  const Outcome help = RunHost(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--taskbar"), std::string::npos) << help.out;
  const Outcome bad = RunHost(dir, {"--taskbar", "diagonal"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--taskbar needs"), std::string::npos) << bad.err;
}

TEST_F(HostRun, OutputsThatCannotBeMadeExitWithStatusTwo) {
  Register();
  const std::string aFile = dir.Write("plain.txt", "").string();
  const std::vector<std::vector<std::string>> cases = {
      {"--settings", (dir.Path() / "none.ini").string()},
      {"--events", aFile + "/events.jsonl"},
      {"--frames", aFile + "/frames"},
  };
  for (const auto& extra : cases) {
    std::vector<std::string> args = {"--library", ShortLibrary(), "--seconds", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    const Outcome run = RunHost(dir, args);
    EXPECT_EQ(run.status, 2) << extra[0];
    EXPECT_FALSE(run.err.empty()) << extra[0];
    EXPECT_EQ(run.out.find("Init"), std::string::npos) << extra[0];
  }
}

std::string ExampleSettings() {
  const char* source = std::getenv("TB_SOURCE_DIR");
  return std::string(source ? source : ".") + "/examples/Settings.INI";
}

// The whole road on the example library with the bundled default skin: each
// track brings a popup, placed in the corner by the taskbar.
TEST_F(HostRun, TheExampleLibraryShowsAPopupForEachTrackAtTheTaskbarsCorner) {
  Register();
  struct Case {
    std::vector<std::string> screen;
    // Where the popup's right and bottom edges must be, and how it comes in.
    int right, bottom;
    const char* animation;
  };
  const Case cases[] = {
      {{}, 1920, 1040, "FromBottom"},
      {{"--taskbar", "top:30", "--screen", "1280x720"}, 1280, -1, "FromTop"},
      {{"--taskbar", "none"}, 1920, 1080, "FromBottom"},
  };
  for (const Case& c : cases) {
    const std::string events = (dir.Path() / "events.jsonl").string();
    std::vector<std::string> args = {"--library", ExampleLibrary(), "--settings", ExampleSettings(),
                                     "--events",  events,           "--speed",    "max"};
    args.insert(args.end(), c.screen.begin(), c.screen.end());
    const Outcome run = RunHost(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto all = JsonLines(testsupport::ReadFile(events));
    const auto popups = OfKind(all, "popup");
    // Twelve tracks, each with its change popup and its end-of-track popup,
    // each showing in four states.
    EXPECT_EQ(OfKind(all, "track").size(), 12u);
    EXPECT_EQ(popups.size(), 12u * 2 * 4) << c.animation;
    for (const auto& p : popups) {
      EXPECT_EQ(p["x"].get<int>() + p["w"].get<int>(), c.right) << p;
      if (c.bottom >= 0) {
        EXPECT_EQ(p["y"].get<int>() + p["h"].get<int>(), c.bottom) << p;
      } else {
        EXPECT_EQ(p["y"], 30) << p;
      }
      EXPECT_EQ(p["animation"], c.animation) << p;
    }
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.front()["state"], "Showing");
    EXPECT_EQ(popups.back()["state"], "Hidden");
    // The first popup comes with the first poll.
    EXPECT_LT(popups.front()["t"].get<int>(), 1000);
  }
}

TEST_F(HostRun, FramesAreWrittenAndNamedInTheirEvents) {
  Register();
  const std::string frames = (dir.Path() / "frames").string();
  const Outcome run = RunHost(dir, {"--library", ShortLibrary(), "--settings", ExampleSettings(), "--events",
                                    "-", "--speed", "max", "--frames", frames, "--screen", "640x480"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto written = OfKind(JsonLines(run.out), "frame");
  // The three tracks are shorter than the popup stays: it shows once, with
  // the middle of its show animation, moves and redraws for each later
  // track as Shown again, then hides.
  const auto states = OfKind(JsonLines(run.out), "popup");
  ASSERT_EQ(states.size(), 6u) << run.out;
  ASSERT_EQ(written.size(), 7u) << run.out;
  for (const auto& f : written) EXPECT_TRUE(fs::is_regular_file(f["file"].get<std::string>())) << f;
  EXPECT_EQ(std::distance(fs::directory_iterator(frames), fs::directory_iterator()), 7);
}

TEST_F(HostRun, TheSkinsSoundIsAnEventWithThePopup) {
  Register();
  const char* source = std::getenv("TB_SOURCE_DIR");
  const fs::path skins = dir.Path() / "skins";
  fs::create_directories(skins / "Chime");
  fs::copy_file(fs::path(source ? source : ".") / "skins" / "Adaptive" / "background.png",
                skins / "Chime" / "background.png");
  dir.Write("skins/Chime/Config.INI", "[General]\nBackground=.\\background.png\nPlaySound=.\\chime.wav\n");
  const std::string settings =
      dir.Write("chime.ini", "[Popup]\nSkin=Chime\n[Skins]\nPath=" + skins.string() + "\n").string();
  const Outcome run =
      RunHost(dir, {"--library", ShortLibrary(), "--settings", settings, "--events", "-", "--seconds", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto all = JsonLines(run.out);
  const auto sounds = OfKind(all, "sound");
  const auto popups = OfKind(all, "popup");
  ASSERT_EQ(sounds.size(), 1u) << run.out;
  ASSERT_FALSE(popups.empty()) << run.out;
  EXPECT_EQ(fs::path(sounds[0]["file"].get<std::string>()).lexically_normal(), skins / "Chime" / "chime.wav");
  EXPECT_EQ(sounds[0]["t"], popups[0]["t"]);
}

// Names in a folder that are no frames of a run, nor left by one.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every output that fails while the run goes on ends it with status 2 and
// a message naming the file and the system's reason.
TEST_F(HostRun, AnOutputThatFailsEndsTheRunWithStatusTwo) {
  Register();
  struct Case {
    std::vector<std::string> args;
    Launch launch;
    std::string message;
  };
  const Case cases[] = {
      {{"--events", "/dev/full"}, {}, "events not written: /dev/full: No space left on device"},
      {{"--events", "-"}, {.out = Launch::Stdout::kFull}, "events not written: stdout: No space left on device"},
      {{}, {.out = Launch::Stdout::kFull}, "output not written: stdout: No space left on device"},
      {{}, {.out = Launch::Stdout::kClosed}, "output not written: stdout: Bad file descriptor"},
      {{"--events", "-"}, {.out = Launch::Stdout::kClosed}, "events not written: stdout: Bad file descriptor"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--library", ExampleLibrary(), "--seconds", "3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome run = RunHost(dir, args, {}, c.launch);
    EXPECT_EQ(run.status, 2) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// A disk that fills up while frames are written: the frame that does not fit
// is not left behind, neither under its name nor as a temporary file, and the
// run ends with status 2 at once.
TEST_F(HostRun, AFrameThatDoesNotFitEndsTheRunAndLeavesNoPartialFile) {
  Register();
  const fs::path frames = dir.Path() / "frames";
  const std::string events = (dir.Path() / "events.jsonl").string();
  // The first frame (the screen with the popup not yet in) is small; the
  // next shows the popup and is larger than the limit.
  const Outcome run = RunHost(dir, {"--library", ShortLibrary(), "--settings", ExampleSettings(), "--events", events,
                                    "--speed", "max", "--frames", frames.string(), "--screen", "640x480"},
                              {}, {.fileSizeLimit = 6000});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("frame not written: " + (frames / "frame-0002.png").string() + ": File too large"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(Names(frames), std::vector<std::string>{"frame-0001.png"});
  const auto written = OfKind(JsonLines(testsupport::ReadFile(events)), "frame");
  ASSERT_EQ(written.size(), 1u);
  // The run stopped within a slice of the failure, not at the end of the music.
  EXPECT_LT(JsonLines(testsupport::ReadFile(events)).back()["t"].get<int>(), 5000);

  // A frame that cannot replace what holds its name fails the same way.
  const fs::path other = dir.Path() / "other";
  fs::create_directories(other / "frame-0001.png" / "in-the-way");
  const Outcome blocked = RunHost(dir, {"--library", ShortLibrary(), "--speed", "max", "--frames", other.string(),
                                        "--screen", "640x480"});
  EXPECT_EQ(blocked.status, 2) << blocked.err;
  EXPECT_NE(blocked.err.find("frame not written: " + (other / "frame-0001.png").string() + ": Is a directory"),
            std::string::npos)
      << blocked.err;
  EXPECT_EQ(Names(other), std::vector<std::string>{"frame-0001.png"});
}

// A reused frames folder holds only this run's frames, and whatever else was
// in it.
TEST_F(HostRun, AReusedFramesFolderLosesTheEarlierRunsFramesOnly) {
  Register();
  const fs::path frames = dir.Path() / "frames";
  for (const char* name : {"frame-0001.png", "frame-0099.png", "frame-12345.png", "frame-01.png", "keep.png",
                           "frame-0002.png.txt", "notes.txt"}) {
    dir.Write("frames/" + std::string(name), "earlier");
  }
  const Outcome run = RunHost(dir, {"--library", ShortLibrary(), "--settings", ExampleSettings(), "--speed", "max",
                                    "--frames", frames.string(), "--screen", "640x480"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> expected = {
      "frame-0001.png", "frame-0002.png", "frame-0002.png.txt", "frame-0003.png", "frame-0004.png", "frame-0005.png",
      "frame-0006.png", "frame-0007.png", "frame-01.png",       "keep.png",       "notes.txt"};
  EXPECT_EQ(Names(frames), expected);
  EXPECT_NE(testsupport::ReadFile(frames / "frame-0001.png"), "earlier");
}

// Every input is checked before an output is made, and an output that is
// one of the inputs is refused: nothing is emptied or removed.
TEST_F(HostRun, InputsAreCheckedBeforeOutputsAndNoOutputIsAnInput) {
  Register();
  const std::string library = ShortLibrary();
  const std::string settings = dir.Write("settings.ini", "[Popup]\nEnablePopup=True\n").string();
  const std::string older = dir.Write("older.jsonl", "{\"t\":0,\"event\":\"track\"}\n").string();
  const std::string asFrame = dir.Write("frames/frame-0001.png", kShortLibrary).string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--library", library, "--events", library}, "--events " + library + " is the library file"},
      {{"--library", library, "--events", settings, "--settings", settings},
       "--events " + settings + " is the settings file"},
      {{"--library", library, "--events", store.StoreFile().string()}, "is the registry store"},
      {{"--library", asFrame, "--frames", (dir.Path() / "frames").string()}, "holds the library file"},
      {{"--library", library, "--frames", (dir.Path() / "frames").string(), "--events", asFrame},
       "holds the events file"},
      {{"--library", (dir.Path() / "none.ini").string(), "--events", older}, "library file unreadable"},
      {{"--library", library, "--settings", (dir.Path() / "none.ini").string(), "--events", older},
       "settings file missing"},
      {{"--library", library, "--settings", dir.Path().string(), "--events", older},
       "settings file unreadable: " + dir.Path().string() + ": Is a directory"},
      {{"--library", library, "--frames", older + "/frames", "--events", older}, "frames folder not writable"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--seconds", "1"});
    const Outcome run = RunHost(dir, args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(testsupport::ReadFile(library), kShortLibrary);
    EXPECT_EQ(testsupport::ReadFile(asFrame), kShortLibrary);
    EXPECT_EQ(testsupport::ReadFile(older), "{\"t\":0,\"event\":\"track\"}\n");
  }
}

// A settings file the run may not read is an error with its reason, as a
// missing one is; it never falls back to the defaults.
TEST_F(HostRun, AnUnreadableSettingsFileIsAnError) {
  Register();
  const fs::path settings = dir.Write("private.ini", "[Popup]\nEnablePopup=True\n");
  fs::permissions(settings, fs::perms::none);
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  const Outcome run = RunHost(dir, {"--library", ExampleLibrary(), "--settings", settings.string(), "--seconds", "1"},
                              {}, {.unprivileged = true});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("settings file unreadable: " + settings.string() + ": Permission denied"),
            std::string::npos)
      << run.err;
}

// With --ftp-sim every upload lands in the folder, each popup's upload is an
// ftp event, and the site's password shows in no output, traces included.
TEST_F(HostRun, SimulatedFtpStoresEachUploadAndReportsIt) {
  Register();
  const std::string secret = "pw-" + std::to_string(getpid()) + "-Xq";
  const std::string settings = dir.Write("ftp.ini", "[Popup]\nAutoFTP=1\n[Ftp]\nNumFtps=1\n"
                                                    "[Ftp 1]\nAddress=sim.example\nInitialDirectory=/www\n"
                                                    "Filename=now.jpg\nUsername=ann\nPassword=" + secret + "\n")
                                   .string();
  const std::string uploads = (dir.Path() / "uploads").string();
  // Each upload runs on a thread of its own in real time: the pace leaves it
  // the best part of a second before the next track, even on a loaded machine.
  const Outcome run = RunHost(dir, {"--library", ShortLibrary(), "--settings", settings, "--ftp-sim", uploads,
                                    "--events", "-", "--speed", "10"},
                              {"TUNEBEACON_DEBUG=1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ftp = OfKind(JsonLines(run.out), "ftp");
  ASSERT_EQ(ftp.size(), 3U) << run.out;
  for (const auto& event : ftp) {
    EXPECT_EQ(event["site"], "sim.example");
    EXPECT_EQ(event["name"], "now.jpg");
    EXPECT_EQ(event["result"], "sent");
    EXPECT_GT(event["bytes"].get<int>(), 100);
  }
  EXPECT_EQ(testsupport::ReadFile(fs::path(uploads) / "sim.example/www/now.jpg").substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(run.out.find(secret), std::string::npos);
  EXPECT_EQ(run.err.find(secret), std::string::npos);
  EXPECT_NE(run.err.find("DllCanUnloadNow: S_OK"), std::string::npos);
}

// examples/ftp.ini and examples/ftp.input against a loopback server with the
// example's login.
TEST_F(HostRun, TheFtpExampleUploadsAfterEachPopupAndOnSendTo) {
  Register();
  testsupport::FtpServer::Options login;
  login.user = "beacon";
  login.password = "beacon";
  testsupport::FtpServer server(login);
  const char* source = std::getenv("TB_SOURCE_DIR");
  std::string example = testsupport::ReadFile(fs::path(source ? source : ".") / "examples/ftp.ini");
  const std::string port = "Port=2121";
  ASSERT_NE(example.find(port), std::string::npos);
  example.replace(example.find(port), port.size(), "Port=" + std::to_string(server.Port()));
  const std::string settings = dir.Write("ftp.ini", example).string();
  // The run ends (and cancels what is still uploading) over 7 s of virtual
  // time after the last upload starts; at speed 10 that leaves the loopback
  // upload 700 ms of real time, room enough on a loaded machine. The example
  // library's first track lasts longer than the run.
  const Outcome run =
      RunHost(dir, {"--library", ExampleLibrary(), "--settings", settings, "--input",
                    (fs::path(source ? source : ".") / "examples/ftp.input").string(), "--events", "-", "--seconds",
                    "9", "--speed", "10"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto menus = OfKind(JsonLines(run.out), "menu");
  ASSERT_EQ(menus.size(), 1U) << run.out;
  EXPECT_EQ(menus[0]["chosen"], 1000);
  // One upload after the popup, one from the Send To menu.
  const auto ftp = OfKind(JsonLines(run.out), "ftp");
  ASSERT_EQ(ftp.size(), 2U) << run.out;
  for (const auto& event : ftp) EXPECT_EQ(event["result"], "sent") << run.out;
  EXPECT_TRUE(OfKind(JsonLines(run.out), "message").empty()) << run.out;
  EXPECT_EQ(testsupport::ReadFile(server.Root() / "now playing.jpg").substr(0, 2), "\xFF\xD8");
}

// A failed upload is an ftp event and its warning a message event.
TEST_F(HostRun, AFailedUploadShowsItsWarning) {
  Register();
  const std::string settings =
      dir.Write("ftp.ini", "[Popup]\nAutoFTP=1\n[Ftp]\nNumFtps=1\n[Ftp 1]\nAddress=127.0.0.1\nDescription=Gone\n"
                           "Port=" + std::to_string(testsupport::RefusedPort()) + "\nFilename=x.jpg\n")
          .string();
  const Outcome run =
      RunHost(dir, {"--library", ShortLibrary(), "--settings", settings, "--events", "-", "--seconds", "3", "--speed",
                    "10"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto events = JsonLines(run.out);
  const auto ftp = OfKind(events, "ftp");
  ASSERT_FALSE(ftp.empty()) << run.out;
  EXPECT_EQ(ftp[0]["result"], "failed");
  const auto messages = OfKind(events, "message");
  ASSERT_FALSE(messages.empty()) << run.out;
  EXPECT_EQ(messages[0]["text"],
            "Could not open the connection to 'Gone'\n\nCannot connect to the specified address/port.\n");
  EXPECT_EQ(messages[0]["icon"], "exclamation");
}

// Runs without --seconds always end: a library of streams (tracks without
// a length) plays each for the stream time; a paused one runs until the
// change popup has shown and gone; one that is not playing says so.
TEST_F(HostRun, RunsWithoutSecondsAlwaysEndAndSayWhyNothingPlays) {
  Register();
  struct Case {
    const char* name;
    std::string library;
    // Virtual seconds the run lasts at least and less than.
    double from, to;
    const char* note;
    bool popup;
  };
  const Case cases[] = {
      {"streams", "[Playback]\nState=2\n[Track 1]\nName=Radio\n[Track 2]\nName=Other\nDuration=0\n", 360, 362, nullptr,
       true},
      {"paused", "[Playback]\nState=1\n[Track 1]\nName=Held\nFilename=/m/held.mp3\nDuration=100\n", 1, 30,
       "the library is paused ([Playback] State=1): no track starts; a library plays with State=2", true},
      {"stopped", "[Track 1]\nName=Quiet\nDuration=100\n", 0, 62,
       "the library is stopped ([Playback] State=0): no track starts; a library plays with State=2", false},
  };
  for (const Case& c : cases) {
    const std::string library = dir.Write(std::string(c.name) + ".ini", c.library).string();
    const Outcome run = RunHost(dir, {"--library", library, "--settings", ExampleSettings(), "--events", "-",
                                      "--speed", "max", "--screen", "640x480"});
    ASSERT_EQ(run.status, 0) << c.name << "\n" << run.err;
    const auto at = run.err.find("ran for ");
    ASSERT_NE(at, std::string::npos) << run.err;
    const double ranFor = std::stod(run.err.substr(at + 8));
    EXPECT_GE(ranFor, c.from) << c.name;
    EXPECT_LT(ranFor, c.to) << c.name;
    if (c.note != nullptr) {
      EXPECT_NE(run.err.find(c.note), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err.find("the library is"), std::string::npos) << run.err;
    }
    const auto popups = OfKind(JsonLines(run.out), "popup");
    if (c.popup) {
      ASSERT_FALSE(popups.empty()) << c.name;
      EXPECT_EQ(popups.front()["state"], "Showing") << c.name;
      EXPECT_EQ(popups.back()["state"], "Hidden") << c.name;
    }
  }
}

// The example script, run on the example library and settings: each step
// shows in the events, as the plug-in acted and as the host was told.
TEST_F(HostRun, TheInteractionExamplePressesNextOpensALinkRatesSeeksDragsAndClicksAway) {
  Register();
  const char* source = std::getenv("TB_SOURCE_DIR");
  const std::string input = std::string(source ? source : ".") + "/examples/interact.input";
  const std::string frames = (dir.Path() / "frames").string();
  const Outcome run = RunHost(dir, {"--library", ExampleLibrary(), "--settings", ExampleSettings(), "--input", input,
                                    "--events", "-", "--seconds", "9", "--speed", "max", "--frames", frames});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto all = JsonLines(run.out);
  std::vector<std::string> sequence;
  for (const auto& e : all) {
    const std::string kind = e["event"];
    if (kind == "action") sequence.push_back("action " + e["name"].get<std::string>());
    if (kind == "playback") sequence.push_back("playback " + e["command"].get<std::string>());
    if (kind == "shell") sequence.push_back("shell " + e["target"].get<std::string>());
    if (kind == "drag") sequence.push_back("drag " + e["x"].dump() + "," + e["y"].dump());
    if (kind == "menu") sequence.push_back("menu " + e["kind"].get<std::string>() + " " + e["chosen"].dump());
    if (kind == "playlist") sequence.push_back("playlist " + e["position"].dump());
    if (kind == "rating") sequence.push_back("rating " + e["index"].dump() + " " + e["rating"].dump());
    if (kind == "position") sequence.push_back("position " + e["seconds"].dump());
    if (kind == "popup" && e["state"] == "Hiding") sequence.push_back("hiding");
  }
  // The third star of the second track; the middle of its 187 seconds. The
  // drag starts at (1762, 1033), the popup's (202, 113), and ends 882 to the
  // left and 553 up.
  EXPECT_EQ(sequence, (std::vector<std::string>{
                          "action playback.next", "playback next",
                          "shell https://musicbrainz.org/search?type=artist&query=Harbour Lights", "rating 1 3",
                          "position 93", "drag 678,367",
                          "menu playlist 3", "playlist 2", "playback play", "hiding"}))
      << run.out;
  const auto actions = OfKind(all, "action");
  ASSERT_EQ(actions.size(), 1U);
  EXPECT_EQ(actions[0]["code"], 7);
  EXPECT_EQ(actions[0]["hide"], 0);
  EXPECT_EQ(actions[0]["t"], 1900);
  const auto menus = OfKind(all, "menu");
  ASSERT_EQ(menus.size(), 1U);
  ASSERT_EQ(menus[0]["items"].size(), 12U);
  EXPECT_EQ(menus[0]["items"][2]["label"], "\xC3\x98rsted Quartet - \xC3\x89tude in Blue");
  EXPECT_EQ(menus[0]["items"][2]["id"], 3);
  EXPECT_EQ(menus[0]["t"], 5500) << "the menu stayed open until its answer";
  const auto shells = OfKind(all, "shell");
  ASSERT_EQ(shells.size(), 1U);
  EXPECT_EQ(shells[0]["verb"], "open");
  EXPECT_TRUE(shells[0]["arguments"].empty());
  std::vector<std::string> shapes;
  for (const auto& e : OfKind(all, "cursor")) shapes.push_back(e["shape"]);
  // The button and the link are hands; the stars only from the second move
  // over them (the first draws the highlight), so the one move there is an
  // arrow; the slider is a hand, the bare edge an arrow.
  EXPECT_EQ(shapes, (std::vector<std::string>{"arrow", "hand", "arrow", "hand", "arrow"}));
  // A frame after each command while the popup was on the screen, besides
  // those of its state changes.
  EXPECT_GT(OfKind(all, "frame").size(), OfKind(all, "popup").size() + 10) << run.out;
}

TEST_F(HostRun, AnInputLineThatIsNoCommandEndsTheRunWithStatusTwo) {
  Register();
  const std::string input = dir.Write("bad.input", "# fine so far\n100 move 10,10\n200 jump left\n").string();
  const Outcome run = RunHost(dir, {"--library", ShortLibrary(), "--input", input, "--seconds", "1"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("input " + input + " line 3: unknown command \"jump\""), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("Init"), std::string::npos) << "nothing ran";
  const Outcome missing = RunHost(dir, {"--library", ShortLibrary(), "--input", (dir.Path() / "none").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("input file unreadable"), std::string::npos) << missing.err;
}

// The display runs: the popup on a private Xvfb, in real time.
TEST_F(HostRun, ADisplayThatCannotBeOpenedIsASetupError) {
  Register();
  // No server ever takes this display: the tests' own servers take the
  // lowest free numbers.
  const std::string gone = ":65535";
  const Outcome run = RunHost(dir, {"--library", ShortLibrary(), "--display", gone, "--seconds", "1"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot open the X display \"" + gone + "\""), std::string::npos) << run.err;
}

TEST_F(HostRun, ShowsThePopupOnTheDisplayAndLeavesNothingBehind) {
  Register();
  testsupport::XServer server;
  const std::string frames = (dir.Path() / "frames").string();
  const std::string events = (dir.Path() / "events.jsonl").string();
  const Outcome run = RunHost(dir, {"--library", ShortLibrary(), "--display", server.Display(), "--seconds", "3",
                                    "--events", events, "--frames", frames});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("X display " + server.Display() + ": screen 1920x1080"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("of real time"), std::string::npos) << run.out;
  const auto all = JsonLines(testsupport::ReadFile(events));
  const auto popups = OfKind(all, "popup");
  const auto shown = std::find_if(popups.begin(), popups.end(), [](const auto& e) { return e["state"] == "Shown"; });
  ASSERT_NE(shown, popups.end()) << testsupport::ReadFile(events);
  // The frame of the shown popup is the screen: the popup's picture inside
  // its rectangle, the bare root (black on Xvfb) around it.
  const auto frame = std::find_if(all.begin(), all.end(), [&](const auto& e) {
    return e.value("event", "") == "frame" && e["t"] >= (*shown)["t"];
  });
  ASSERT_NE(frame, all.end());
  const gfx::Bitmap screen = imaging::Load((*frame)["file"].get<std::string>()).MakeBitmap();
  ASSERT_EQ(screen.Width(), 1920);
  const int x = (*shown)["x"];
  const int y = (*shown)["y"];
  const int w = (*shown)["w"];
  const int h = (*shown)["h"];
  int drawn = 0;
  for (int py = y; py < y + h; ++py) {
    for (int px = x; px < x + w; ++px) drawn += (screen.Pixel(px, py) & 0xFFFFFF) != 0 ? 1 : 0;
  }
  EXPECT_GT(drawn, w * h / 2);
  EXPECT_EQ(screen.Pixel(x - 1, y - 1) & 0xFFFFFF, 0u);
  EXPECT_EQ(screen.Pixel(10, 1000) & 0xFFFFFF, 0u);
  // Nothing of the run stays on the server.
  ::Display* peer = XOpenDisplay(server.Display().c_str());
  ASSERT_NE(peer, nullptr);
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(peer, DefaultRootWindow(peer), &root, &parent, &children, &count);
  if (children != nullptr) XFree(children);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(XGrabKeyboard(peer, DefaultRootWindow(peer), False, GrabModeAsync, GrabModeAsync, CurrentTime),
            GrabSuccess);
  XCloseDisplay(peer);
}

TEST_F(HostRun, AServerGoingAwayEndsTheRunWithItsReason) {
  Register();
  testsupport::XServer server;
  const std::string events = (dir.Path() / "events.jsonl").string();
  Outcome run;
  std::thread host([&] {
    run = RunHost(dir, {"--library", ShortLibrary(), "--display", server.Display(), "--seconds", "60", "--events",
                        events});
  });
  // Once the popup is up, the server goes.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (testsupport::ReadFile(events).find("\"Shown\"") == std::string::npos &&
         std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const auto killed = std::chrono::steady_clock::now();
  server.Kill();
  host.join();
  EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(10));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("the X display " + server.Display() + " went away"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("Terminate: S_OK"), std::string::npos) << run.out;
}

// The popup on the display answers xdotool: pressed, dragged and released,
// it moves with the pointer and publishes its new place.
TEST_F(HostRun, ThePopupOnTheDisplayIsDraggedWithXdotool) {
  Register();
  testsupport::XServer server;
  const std::string events = (dir.Path() / "events.jsonl").string();
  Outcome run;
  std::thread host([&] {
    run = RunHost(dir, {"--library", ShortLibrary(), "--display", server.Display(), "--seconds", "4", "--events",
                        events});
  });
  const auto shownPopup = [&]() -> std::optional<nlohmann::json> {
    for (const auto& e : OfKind(JsonLines(testsupport::ReadFile(events)), "popup")) {
      if (e["state"] == "Shown") return e;
    }
    return std::nullopt;
  };
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::optional<nlohmann::json> shown;
  while (!(shown = shownPopup()) && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(shown.has_value());
  const int x = (*shown)["x"].get<int>() + 40;
  const int y = (*shown)["y"].get<int>() + 40;
  const auto xdotool = [&](const std::vector<std::string>& command) {
    EXPECT_EQ(testsupport::RunOnDisplay(server.Display(), command), 0);
  };
  xdotool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
  xdotool({"xdotool", "mousedown", "1"});
  xdotool({"xdotool", "mousemove", std::to_string(x + 1), std::to_string(y + 1)});
  for (int step = 1; step <= 10; ++step) {
    xdotool({"xdotool", "mousemove", std::to_string(x - 30 * step), std::to_string(y - 20 * step)});
  }
  xdotool({"xdotool", "mouseup", "1"});
  host.join();
  ASSERT_EQ(run.status, 0) << run.err;
  const auto popups = OfKind(JsonLines(testsupport::ReadFile(events)), "popup");
  const auto moved = std::find_if(popups.begin(), popups.end(), [&](const auto& e) {
    return e["state"] == "Shown" && e["x"].template get<int>() < (*shown)["x"].template get<int>() - 150;
  });
  ASSERT_NE(moved, popups.end()) << testsupport::ReadFile(events);
  EXPECT_LT((*moved)["y"].get<int>(), (*shown)["y"].get<int>() - 100);
}

}  // namespace

// examples/publishing.ini with its log, cover and script in the test's
// folder: every publisher shows in the events, and the script ran with the
// log's and the cover's names.
TEST_F(HostRun, ThePublishingExampleShowsEveryPublisherAndTheScriptRuns) {
  Register();
  const char* source = std::getenv("TB_SOURCE_DIR");
  const fs::path examples = fs::path(source ? source : ".") / "examples";
  const fs::path out = dir.Path() / "out dir";
  fs::create_directories(out);
  std::string example = testsupport::ReadFile(examples / "publishing.ini");
  const auto replace = [&example](const std::string& from, const std::string& to) {
    const auto at = example.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    example.replace(at, from.size(), to);
  };
  replace("Filename=out/played.txt", "Filename=" + (out / "played.txt").string());
  replace("Script=examples/on-log.sh", "Script=" + (examples / "on-log.sh").string());
  const std::string settings = dir.Write("publishing.ini", example).string();
  const Outcome run = RunHost(dir, {"--library", ShortLibrary(), "--settings", settings, "--messenger", "2", "--speed",
                                    "max", "--events", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto events = JsonLines(run.out);

  const auto messages = OfKind(events, "messenger");
  ASSERT_GE(messages.size(), 8U) << run.out;  // a pair per track, to two windows, and the clearing pairs
  EXPECT_EQ(messages[0]["identifier"], 1351);
  EXPECT_EQ(messages[0]["kind"], "Music");
  EXPECT_EQ(messages[0]["playing"], "1");
  EXPECT_EQ(messages.back()["playing"], "0");

  const auto values = OfKind(events, "registry");
  ASSERT_FALSE(values.empty()) << run.out;
  EXPECT_EQ(values[0]["change"], "written");
  EXPECT_EQ(OfKind(events, "log").back()["lines"], 3);
  const auto spawns = OfKind(events, "spawn");
  ASSERT_EQ(spawns.size(), 3U) << run.out;
  EXPECT_EQ(spawns[0]["program"], (examples / "on-log.sh").string());
  EXPECT_EQ(spawns[0]["arguments"],
            nlohmann::json::array({(out / "played.txt").string(), (out / "played.jpg").string()}));
  EXPECT_EQ(spawns[0]["shown"], "hidden");
  EXPECT_EQ(spawns[0]["started"], "yes");

  const std::string log = testsupport::ReadFile(out / "played.txt");
  EXPECT_NE(log.find("\tCy - Three ["), std::string::npos) << log;
  EXPECT_LT(log.find("\tCy - Three ["), log.find("\tAnn - One [")) << "the newest entry first";
  for (int i = 0; i < 500 && testsupport::ReadFile(out / "on-log.txt").find("Three") == std::string::npos; ++i) {
    usleep(10000);
  }
  EXPECT_NE(testsupport::ReadFile(out / "on-log.txt").find("entry: "), std::string::npos);
}
