#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// What one FTP transfer is asked to do and what came of it.
namespace ftp {

// One server and how to reach it. The password is a secret: nothing in this
// layer writes it anywhere but onto the control connection.
struct Site {
  std::string address{};
  // Taken as configured; a value outside 1 to 65535 fails the connection
  // step instead of being cut to 16 bits.
  int port = 21;
  std::string user{};
  std::string password{};
  // The folder to change into before sending, as configured ("/www/");
  // empty: stay in the folder the server logs in to.
  std::string directory{};
  bool passive = false;
  // Explicit FTPS: AUTH TLS before the login, data connections protected,
  // the server's certificate and host name checked against the system's
  // store or, when caFile is not empty, against that file.
  bool useTls = false;
  std::string caFile{};
};

// One put: the local file sent in binary mode to the remote name in the
// site's directory. Setting *cancel (when given) ends the transfer soon,
// with Error::Cancelled.
struct PutRequest {
  Site site;
  std::string localFile{};
  std::string remoteName{};
  const std::atomic<bool>* cancel = nullptr;
};

// The step of a transfer that failed: setting up the client itself, the
// connection with its login, changing the directory, sending the file.
enum class Step { None, Session, Connect, Directory, Write };

// The failures the program tells apart. The values are those of the
// system's internet client that the messages were written for, so a number
// shown to a user means the same as it always did.
enum class Error : int {
  None = 0,
  Timeout = 12002,
  // The server refused; its last reply says why.
  ExtendedError = 12003,
  NameNotResolved = 12007,
  Cancelled = 12017,
  IncorrectUserName = 12013,
  IncorrectPassword = 12014,
  CannotConnect = 12029,
  // Any other failure of the client: clientCode and clientText say which.
  ClientError = -1,
};

struct PutResult {
  Step failedStep = Step::None;
  Error error = Error::None;
  // The client library's own code and text for a ClientError.
  int clientCode = 0;
  std::string clientText{};
  // The server's last reply, its lines joined with '\n', without line ends.
  std::string serverReply{};
  // Bytes of the file that reached the server's data connection.
  std::uint64_t bytes = 0;

  bool Ok() const { return failedStep == Step::None; }
};

// A failed result in one expression.
PutResult Failure(Step step, Error error, std::string serverReply = {});

}  // namespace ftp
