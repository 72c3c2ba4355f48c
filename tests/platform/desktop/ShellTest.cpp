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
  const struct {
    const char* target;
    Args arguments;
    Args command;
  } cases[] = {
      {"https://example.org/?q=a b", {}, {"xdg-open", "https://example.org/?q=a b"}},
      {"-rf", {}, {"xdg-open", "./-rf"}},
      {"/usr/bin/env", {"-i", "a;b"}, {"/usr/bin/env", "-i", "a;b"}},
      {"--help", {"x"}, {"./--help", "x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ShellOpenCommand(c.target, c.arguments), c.command) << c.target;
}

TEST(DesktopShell, TheSimulatedDesktopRecordsWhatItIsAskedToOpen) {
  SimBackend& sim = Reset();
  EXPECT_TRUE(ShellOpen("open", "https://example.org/", {}));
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
  const std::filesystem::path opener = dir.Write(
      "bin/xdg-open", "#!/bin/sh\n[ -e /proc/$$/fd/57 ] && echo leaked > '" + (dir.Path() / "leak").string() +
                          "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out.string() + ".part'\nmv '" +
                          out.string() + ".part' '" + out.string() + "'\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", ((dir.Path() / "bin").string() + ":" + oldPath).c_str(), 1);
  const int stray = open("/dev/null", O_RDONLY);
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

}  // namespace
