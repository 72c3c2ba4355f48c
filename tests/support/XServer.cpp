/*
 * Starts a private Xvfb and, on request, a compositing manager for a test, and runs client
 * programs on that display. The constructor spawns the server with the write end of a pipe and
 * reads the chosen display number back from it, so the object exists only once the server has
 * answered. StartCompositor() and RunOnDisplay() then start their programs through the same
 * Spawn(), which differs per call only in DISPLAY and in the descriptor the child keeps.
 * StopProcess() ends and reaps the server and the compositor.
 */
#include "support/XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

// Xlib's headers come after every other header (their macros clash).
#include <X11/Xlib.h>

extern char** environ;

namespace testsupport {
namespace {

// How long the server and the compositor get to come up.
constexpr auto kStartLimit = std::chrono::seconds(20);

// The pointers lead into the strings of args, so args must outlive the result and stay unchanged
// while it is used. The closing null pointer marks the end of the list for posix_spawnp.
std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

// This process's environment with DISPLAY set to display.
std::vector<std::string> EnvironmentFor(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    // The eight characters include the '=', so a variable whose name merely begins with DISPLAY is
    // kept.
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
  }
  env.push_back("DISPLAY=" + display);
  return env;
}

// Stops a process this fixture started and reaps it.
void StopProcess(int pid) {
  // kill() takes 0 as the caller's process group and -1 as every process it may signal, so neither
  // may get through.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

int Spawn(std::vector<std::string> args, const std::string& display, int keepFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, keepFd < 0 ? STDERR_FILENO + 1 : keepFd + 1);
  std::vector<std::string> env = EnvironmentFor(display);
  auto argv = Argv(args);
  auto envp = Argv(env);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number instead of setting errno.
  if (failed != 0) throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(failed));
  return pid;
}

}  // namespace

XServer::XServer(int width, int height) {
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
  // The write end gets a number above every other descriptor, so that the
  // child keeps it and nothing else.
  const int writeEnd = fcntl(ready[1], F_DUPFD, 100);
  close(ready[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  serverPid_ = Spawn({"Xvfb", "-noreset", "-nolisten", "tcp", "-displayfd", std::to_string(writeEnd), "-screen", "0",
                      screen},
                     "", writeEnd);
  // With the parent's copy closed, a server that dies early makes read() return 0 at once instead
  // of leaving the loop to wait for the time limit.
  close(writeEnd);
  std::string number;
  const auto limit = std::chrono::steady_clock::now() + kStartLimit;
  char c = 0;
  while (number.empty() || number.back() != '\n') {
    pollfd p{ready[0], POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
    // The time left is checked first because a negative timeout would make poll() wait without
    // end.
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1 || read(ready[0], &c, 1) != 1) break;
    number += c;
  }
  close(ready[0]);
  if (number.empty() || number.back() != '\n') {
    // A constructor that throws gets no destructor call, so the server is stopped here.
    StopProcess(serverPid_);
    throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
  }
  number.pop_back();
  display_ = ":" + number;
}

XServer::~XServer() {
  if (compositorPid_ > 0) StopProcess(compositorPid_);
  Kill();
}

void XServer::Kill() {
  if (serverPid_ > 0) StopProcess(serverPid_);
  // Forgetting the pid keeps a later Kill() or the destructor from signalling a number the system
  // may have given to another process.
  serverPid_ = -1;
}

void XServer::StartCompositor() {
  // The pid is stored before anything below can throw, so the destructor still stops the
  // compositor.
  compositorPid_ = Spawn({"xcompmgr"}, display_, -1);
  ::Display* display = XOpenDisplay(display_.c_str());
  if (display == nullptr) throw std::runtime_error("cannot open " + display_);
  const Atom selection = XInternAtom(display, "_NET_WM_CM_S0", False);
  const auto limit = std::chrono::steady_clock::now() + kStartLimit;
  bool owned = false;
  while (!owned && std::chrono::steady_clock::now() < limit) {
    owned = XGetSelectionOwner(display, selection) != None;
    if (!owned) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  XCloseDisplay(display);
  if (!owned) throw std::runtime_error("xcompmgr did not take the compositing selection");
}

int RunOnDisplay(const std::string& display, const std::vector<std::string>& command) {
  const int pid = Spawn(command, display, -1);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
