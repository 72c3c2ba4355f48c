#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

// The loopback FTP server of the tests (tests/ftp/ftp_server.py on
// pyftpdlib): started on 127.0.0.1 at a port the system picks, serving a
// fresh folder of its own to one user, stopped when the object goes.
namespace testsupport {

class FtpServer {
 public:
  struct Options {
    std::string user = "beacon";
    std::string password = "secret";
    // "none", "drop:N", "silent" or "refuse-stor" (see the script).
    std::string fault = "none";
    // Explicit FTPS with this certificate and key when not empty.
    std::string certFile;
    std::string keyFile;
  };

  FtpServer();
  explicit FtpServer(Options options);
  ~FtpServer();
  FtpServer(const FtpServer&) = delete;
  FtpServer& operator=(const FtpServer&) = delete;

  int Port() const { return port_; }
  const Options& Settings() const { return options_; }
  // The folder the user logs in to.
  const std::filesystem::path& Root() const { return root_.Path(); }

 private:
  Options options_;
  TempDir root_;
  int pid_ = -1;
  int port_ = 0;
};

// A port on 127.0.0.1 that refuses connections: bound, then closed again.
int RefusedPort();

// Makes a self-signed certificate for 127.0.0.1 (and its key) in folder with
// openssl; returns {certificate, key}.
std::pair<std::string, std::string> MakeTestCertificate(const std::filesystem::path& folder);

// Runs a program with an argument vector and waits for it; its exit status.
int RunProgram(const std::vector<std::string>& argv);

}  // namespace testsupport
