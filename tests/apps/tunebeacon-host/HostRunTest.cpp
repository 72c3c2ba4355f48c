#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ScopedRegistry.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs tunebeacon-host with an argument vector, in this process's
// environment plus extra, and collects its exit status and output.
Outcome RunHost(const testsupport::TempDir& dir, std::vector<std::string> args,
                const std::vector<std::string>& extra = {}) {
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
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  Outcome outcome;
  if (posix_spawn(&pid, TB_HOST_PATH, &actions, nullptr, argv.data(), envp.data()) == 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.out = testsupport::ReadFile(out);
  outcome.err = testsupport::ReadFile(err);
  return outcome;
}

std::string ExampleLibrary() {
  const char* source = std::getenv("TB_SOURCE_DIR");
  return std::string(source ? source : ".") + "/examples/library.ini";
}

// Each test has a registry store of its own, which the host program and the
// plug-in it loads find through $TUNEBEACON_REGISTRY.
class HostRun : public ::testing::Test {
 protected:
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

}  // namespace
