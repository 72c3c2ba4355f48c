/*
 * Checks how a target becomes an argument vector, what the simulated desktop records when asked to
 * open something, and what a detached child process really receives. The process tests write shell
 * scripts into a temporary folder, start them through SpawnDetached and read the file the script
 * leaves behind. PATH, the current folder and descriptor 57 belong to the whole process, so they
 * are changed only around the start and then restored or closed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Shell.h"
#include "support/TempDir.h"

namespace {

using namespace desktop;
using Args = std::vector<std::string>;

TEST(DesktopShell, TheCommandKeepsEachArgumentWholeAndNoTargetIsAnOption) {
  // A leading "-" gets "./" in front, so that xdg-open takes "-rf" as a file and not as an option.
  // Arguments stay separate vector entries, so "a;b" needs no quoting.
  const struct {
    const char* target;
    Args arguments;
    Args command;
  } cases[] = {
      {"https://example.org/?q=a b", {}, {"xdg-open", "https://example.org/?q=a b"}},
      {"-rf", {}, {"xdg-open", "./-rf"}},
      {"/usr/bin/env", {"-i", "a;b"}, {"/usr/bin/env", "-i", "a;b"}},
      {"env", {"x y"}, {"env", "x y"}},                       // a program on PATH
      {"/no/such/song.mp3", {"x"}, {"xdg-open", "/no/such/song.mp3"}},  // a document gets no arguments
      {"--help", {"x"}, {"xdg-open", "./--help"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ShellOpenCommand(c.target, c.arguments), c.command) << c.target;
}

TEST(DesktopShell, TheSimulatedDesktopRecordsWhatItIsAskedToOpen) {
  SimBackend& sim = Reset();
  EXPECT_TRUE(ShellOpen("open", "https://example.org/", {}));
  // An empty target is refused and leaves no record, so the count below stays at one.
  EXPECT_FALSE(ShellOpen("open", "", {}));
  ASSERT_EQ(sim.ShellOpens().size(), 1U);
  EXPECT_EQ(sim.ShellOpens()[0].verb, "open");
  EXPECT_EQ(sim.ShellOpens()[0].target, "https://example.org/");
  Reset();
}

// A stand-in opener on PATH writes its arguments, one a line, and whether it
// got a descriptor it should not have.
TEST(DesktopShell, ASpawnedOpenerGetsItsArgumentsAsTheyAreAndNoStrayDescriptor) {
  const testsupport::TempDir dir;
  const std::filesystem::path out = dir.Path() / "args.txt";
  // The script looks for descriptor 57 first and renames its finished .part file last. Once
  // args.txt exists it is therefore complete, and a leak file would already be there.
  const std::filesystem::path opener = dir.Write(
      "bin/xdg-open", "#!/bin/sh\n[ -e /proc/$$/fd/57 ] && echo leaked > '" + (dir.Path() / "leak").string() +
                          "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out.string() + ".part'\nmv '" +
                          out.string() + ".part' '" + out.string() + "'\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", ((dir.Path() / "bin").string() + ":" + oldPath).c_str(), 1);
  const int stray = open("/dev/null", O_RDONLY);
  // A descriptor made by dup2 has no close-on-exec flag, so a plain fork and exec would hand 57 to
  // the child.
  ASSERT_GE(dup2(stray, 57), 0);
  const std::string title = "-It's \"a\" title; rm -rf $HOME `x`";
  const bool started = SpawnDetached(ShellOpenCommand(title, {}));
  close(57);
  close(stray);
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(started);
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(testsupport::ReadFile(out), "./" + title + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "leak"));
  EXPECT_FALSE(SpawnDetached({"tunebeacon-no-such-program"}));
}

// A program started hidden writes nothing where this process writes: its
// standard streams are /dev/null. A program of that name starting with "-"
// in the current folder is started, as "./-name", with its arguments.
TEST(DesktopShell, AHiddenProgramGetsNullStreamsAndItsArgumentsUnchanged) {
  const testsupport::TempDir dir;
  const std::filesystem::path out = dir.Path() / "seen.txt";
  // Inside $(...) the $$ is still the main shell's process id, so readlink sees the streams the
  // program was started with and not the pipe of the substitution.
  const std::filesystem::path program = dir.Write(
      "-prog", "#!/bin/sh\no=$(readlink /proc/$$/fd/1); e=$(readlink /proc/$$/fd/2)\n"
               "{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo \"$o\"; echo \"$e\"; } > '" + out.string() + ".part'\nmv '" + out.string() + ".part' '" +
               out.string() + "'\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const std::filesystem::path old = std::filesystem::current_path();
  // "./-prog" resolves only from this folder, so it stays current until the program has been
  // started.
  std::filesystem::current_path(dir.Path());
  const Args command = ShellOpenCommand("-prog", {"a \"b\" $(c)", "-d"});
  const bool started = SpawnDetached(command, true);
  std::filesystem::current_path(old);
  EXPECT_EQ(command, (Args{"./-prog", "a \"b\" $(c)", "-d"}));
  const std::filesystem::path document = dir.Write("notes.txt", "not a program");
  // Without an execute bit the file counts as a document: it goes to xdg-open and the argument "x"
  // is dropped.
  std::filesystem::permissions(document, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(ShellOpenCommand(document.string(), {"x"}), (Args{"xdg-open", document.string()}));
  ASSERT_TRUE(started);
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(testsupport::ReadFile(out), "a \"b\" $(c)\n-d\n/dev/null\n/dev/null\n");
}

}  // namespace
