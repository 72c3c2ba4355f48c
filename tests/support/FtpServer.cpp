/*
 * Starts the Python FTP server as a child process and learns its port from the first line it
 * prints on a pipe. The constructor returns only once that port is known, so a test can connect at
 * once, and the destructor ends the child. The helpers at the end find a port nobody listens on,
 * run a program to its end, and use that to make a certificate with openssl.
 */
#include "support/FtpServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

extern char** environ;

namespace testsupport {
namespace {

std::string ServerScript() {
  const char* source = std::getenv("TB_SOURCE_DIR");
  if (source == nullptr) throw std::runtime_error("TB_SOURCE_DIR is not set");
  return std::string(source) + "/tests/ftp/ftp_server.py";
}

// The pointers lead into the strings of args, so args must stay alive and unchanged until the
// spawn is done. The closing null marks the end of the vector for exec.
std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

// The first line the server prints, waiting at most ten seconds for it.
std::string FirstLine(int fd) {
  std::string line;
  char c = 0;
  while (line.empty() || line.back() != '\n') {
    pollfd p{fd, POLLIN, 0};
    // Reads one byte at a time to stop right at the newline. A timeout or the end of the pipe
    // returns what came so far, perhaps nothing.
    if (poll(&p, 1, 10000) != 1 || read(fd, &c, 1) != 1) break;
    line += c;
  }
  return line;
}

}  // namespace

FtpServer::FtpServer() : FtpServer(Options{}) {}

FtpServer::FtpServer(Options options) : options_(std::move(options)) {
  std::vector<std::string> args = {TB_FTP_PYTHON, ServerScript(), "--root", root_.Path().string(),
                                   "--user", options_.user, "--password", options_.password,
                                   "--fault", options_.fault};
  if (!options_.certFile.empty()) args.insert(args.end(), {"--tls", options_.certFile, options_.keyFile});
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  auto argv = Argv(args);
  const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child now holds the only write end that matters, so if it dies early the read sees the end
  // of the pipe at once instead of running into the timeout.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start the FTP server");
  }
  const std::string line = FirstLine(out[0]);
  close(out[0]);
  // An empty line or one that does not start with a number becomes 0, which counts as a failed
  // start.
  port_ = std::atoi(line.c_str());
  if (port_ <= 0) {
    // A constructor that throws gets no destructor call, so the child is ended and reaped here.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error("the FTP server did not start (is python3-pyftpdlib installed?)");
  }
}

FtpServer::~FtpServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Waits for the server to end, because root_ removes the served folder right after this body.
  waitpid(pid_, nullptr, 0);
}

int RefusedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port is still 0 here, which lets the kernel pick a free one; getsockname then tells which.
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

int RunProgram(const std::vector<std::string>& command) {
  std::vector<std::string> args = command;
  auto argv = Argv(args);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A program that a signal ended has no exit status and gives -1, like one that could not be
  // started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::pair<std::string, std::string> MakeTestCertificate(const std::filesystem::path& folder) {
  const std::string cert = (folder / "server.crt").string();
  const std::string key = (folder / "server.key").string();
  // The key is left without a passphrase (-nodes), so nothing has to prompt for one. The address
  // is also given as a subjectAltName, where TLS clients look for it.
  const int status = RunProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out",
                                 cert, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                                 "subjectAltName=IP:127.0.0.1", "-batch"});
  if (status != 0) throw std::runtime_error("openssl could not make the test certificate");
  return {cert, key};
}

}  // namespace testsupport
