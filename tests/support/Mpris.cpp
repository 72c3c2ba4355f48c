/*
 * Runs the helper processes of the MPRIS tests and talks to them over pipes. Spawn starts each
 * child, and its first line of output, read with a timeout by ReadLineFrom, proves that it is up:
 * the bus prints its address, the web server its port, the player a JSON object. The player keeps
 * both pipes open afterwards and answers each JSON line with one of its own. A SessionBus has to
 * exist before a FakePlayer, which gets its address through the environment.
 */
#include "support/Mpris.h"

#include <curl/curl.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

extern char** environ;

namespace testsupport {
namespace {

std::vector<char*> Pointers(std::vector<std::string>& items) {
  std::vector<char*> pointers;
  for (auto& item : items) pointers.push_back(item.data());
  pointers.push_back(nullptr);
  return pointers;
}

// This process's environment with the entries of extra put first.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  // A lookup such as getenv takes the first match, so an extra entry wins over an inherited one of
  // the same name.
  std::vector<std::string> env(extra);
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  return env;
}

// Starts argv with the pipes given for its stdin and stdout (-1: inherited).
int Spawn(std::vector<std::string> argv, const std::vector<std::string>& extraEnv, int in[2], int out[2]) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy that dup2 makes at the standard descriptor stays open across exec, even when the pipe
  // itself is close-on-exec. A null pipe leaves the child with this process's own stream.
  if (in != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[0]);
    posix_spawn_file_actions_addclose(&actions, in[1]);
  }
  if (out != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
  }
  std::vector<std::string> env = Environment(extraEnv);
  auto args = Pointers(argv);
  auto envp = Pointers(env);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

// Returns the next line without its newline and keeps the bytes behind it in buffered for the next
// call: "a\nb" gives "a" and leaves "b". A timeout, an error or the end of the pipe gives an empty
// string. The timeout applies to each wait for more data, not to the whole line.
std::string ReadLineFrom(int fd, std::string& buffered, int timeoutMs) {
  for (;;) {
    if (const auto end = buffered.find('\n'); end != std::string::npos) {
      std::string line = buffered.substr(0, end);
      buffered.erase(0, end + 1);
      return line;
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) != 1) return {};
    char chunk[4096];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return {};
    buffered.append(chunk, static_cast<size_t>(n));
  }
}

void Stop(int pid, int signal) {
  // To kill, a pid of -1 means every process the user may signal, so a child that never started or
  // is already reaped must not get that far.
  if (pid <= 0) return;
  kill(pid, signal);
  waitpid(pid, nullptr, 0);
}

std::string Script(const std::string& name) {
  const char* source = std::getenv("TB_SOURCE_DIR");
  if (source == nullptr) throw std::runtime_error("TB_SOURCE_DIR is not set");
  return std::string(source) + "/tests/mprishost/" + name;
}

// The write callback for libcurl, which treats a return value other than the size it passed as an
// error and ends the transfer.
size_t Append(char* data, size_t size, size_t count, void* text) {
  static_cast<std::string*>(text)->append(data, size * count);
  return size * count;
}

}  // namespace

SessionBus::SessionBus() {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_ = Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address"}, {}, nullptr, out);
  // With this copy of the write end gone, a daemon that dies before printing ends the read at
  // once.
  close(out[1]);
  std::string buffered;
  address_ = ReadLineFrom(out[0], buffered, 10000);
  close(out[0]);
  if (address_.empty()) {
    Stop(pid_, SIGKILL);
    throw std::runtime_error("dbus-daemon did not start (is dbus installed?)");
  }
}

SessionBus::~SessionBus() { Stop(pid_, SIGTERM); }

FakePlayer::FakePlayer(const SessionBus& bus, const std::string& name) {
  int in[2];
  int out[2];
  // Close-on-exec keeps these ends out of children started later. One that inherited the write end
  // of the player's input would hold it open, and the player would not see it close.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_ = Spawn({"/usr/bin/python3", Script("fake_player.py"), "--name", name}, {"DBUS_SESSION_BUS_ADDRESS=" + bus.Address()},
               in, out);
  close(in[0]);
  close(out[1]);
  in_ = in[1];
  out_ = out[0];
  const std::string line = ReadLine(10000);
  // Parsing without exceptions turns a malformed line into a discarded value, which is no object.
  // Silence becomes "{}", where ready defaults to false, so both end in the same error.
  const auto ready = nlohmann::json::parse(line.empty() ? "{}" : line, nullptr, false);
  if (!ready.is_object() || !ready.value("ready", false)) {
    Stop(pid_, SIGKILL);
    pid_ = -1;
    throw std::runtime_error("the fake player did not start (are python3-dbus and python3-gi installed?)");
  }
  unique_ = ready.value("unique", "");
}

FakePlayer::~FakePlayer() {
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  if (pid_ > 0) {
    // It ends when its input closes; a hanging one is ended.
    for (int i = 0; i < 50; ++i) {
      // Asks up to 50 times with 20 ms between, about one second, before the player is killed.
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      usleep(20000);
    }
    Stop(pid_, SIGKILL);
  }
}

std::string FakePlayer::ReadLine(int timeoutMs) { return ReadLineFrom(out_, buffered_, timeoutMs); }

nlohmann::json FakePlayer::Command(const nlohmann::json& command) {
  const std::string line = command.dump() + "\n";
  if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    throw std::runtime_error("the fake player does not listen");
  }
  // One answer is read for each command sent, which keeps the two in step.
  const std::string answer = ReadLine(10000);
  if (answer.empty()) throw std::runtime_error("the fake player did not answer " + command.dump());
  return nlohmann::json::parse(answer);
}

void FakePlayer::Quit() {
  Command({{"cmd", "quit"}});
  waitpid(pid_, nullptr, 0);
  // The player is reaped, so the destructor must neither wait for this pid nor signal it.
  pid_ = -1;
}

HttpServer::HttpServer(const std::filesystem::path& root) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_ = Spawn({"/usr/bin/python3", Script("art_server.py"), "--root", root.string()}, {}, nullptr, out);
  close(out[1]);
  std::string buffered;
  // Text that is no number, or no text, becomes 0 and is handled as a failed start.
  port_ = std::atoi(ReadLineFrom(out[0], buffered, 10000).c_str());
  close(out[0]);
  if (port_ <= 0) {
    Stop(pid_, SIGKILL);
    throw std::runtime_error("the web server did not start");
  }
}

HttpServer::~HttpServer() { Stop(pid_, SIGTERM); }

std::string HttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

int HttpServer::Requests() const {
  std::string text;
  CURL* curl = curl_easy_init();
  const std::string url = Url("count");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &text);
  // A transfer that brings no text leaves the count at 0.
  curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  return std::atoi(text.c_str());
}

std::string RunCapture(const std::vector<std::string>& argv, const std::vector<std::string>& env, int* status) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const int pid = Spawn(argv, env, nullptr, out);
  close(out[1]);
  std::string text;
  char chunk[4096];
  // Reads to the end before waiting: a child that fills the pipe would block on its write and
  // never exit.
  for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(n));
  close(out[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (status != nullptr) *status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return text;
}

}  // namespace testsupport
