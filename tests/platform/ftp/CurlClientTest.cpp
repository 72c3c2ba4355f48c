/*
 * Runs real uploads against a local FTP server that can be told to misbehave, and checks the step
 * and error reported for each outcome. A table of cases drives one shared test body, which builds
 * the request, puts the file and, on success, compares what arrived below the server's root.
 * Separate tests cover a silent server, cancelling, a missing local file and TLS, since they need
 * a clock, a flag or certificates.
 */
#include "platform/ftp/CurlClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/FtpServer.h"
#include "support/TempDir.h"

namespace {

using ftp::Error;
using ftp::Step;
using testsupport::FtpServer;

// Bytes that are not text, so a transfer in text mode would change them.
std::string Payload(size_t size) {
  std::string bytes(size, '\0');
  // 131 is odd, so any 256 bytes in a row hold each value once; the first are 7, 138 and 13.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 256);
  // A line feed and a carriage return at fixed places, the bytes a text transfer would rewrite.
  // The size must therefore be at least 12.
  bytes[10] = '\n';
  bytes[11] = '\r';
  return bytes;
}

// The defaults describe a passive upload into the login folder that succeeds, so a case names only
// what differs. Designated initialisers must follow the order of the fields, so moving a field can
// break the table below.
struct PutCase {
  const char* name;
  std::string fault = "none";
  bool passive = true;
  std::string directory{};
  std::string remoteName = "now playing.jpg";
  std::string password{};  // empty: the server's own
  bool refusedPort = false;
  int port = 0;          // when not 0, used as is
  Step step = Step::None;
  // nullopt: any failure of the step (which one depends on who notices first)
  std::optional<Error> error = Error::None;
  std::string replyStart{};  // the server's last reply starts so
};

class CurlClientTest : public testing::TestWithParam<PutCase> {};

TEST_P(CurlClientTest, PutsOrReportsTheFailedStep) {
  const PutCase& c = GetParam();
  FtpServer::Options options;
  options.fault = c.fault;
  FtpServer server(options);
  std::filesystem::create_directories(server.Root() / "www");
  testsupport::TempDir local;
  const std::string content = Payload(300000);
  const auto file = local.Write("picture.jpg", content);

  ftp::PutRequest request;
  request.site.address = "127.0.0.1";
  // A port in the table wins over refusedPort, which wins over the server's own. Zero means no
  // override, which is why the case for a port below the valid range uses -1. 65536 + 21 would
  // become 21 if cut to 16 bits, so the client has to reject it and not shorten it.
  request.site.port = c.port != 0 ? c.port : c.refusedPort ? testsupport::RefusedPort() : server.Port();
  request.site.user = options.user;
  request.site.password = c.password.empty() ? options.password : c.password;
  request.site.directory = c.directory;
  request.site.passive = c.passive;
  request.localFile = file.string();
  request.remoteName = c.remoteName;

  const ftp::PutResult result = ftp::CurlClient().Put(request);
  EXPECT_EQ(result.failedStep, c.step) << result.clientText << " / " << result.serverReply;
  if (c.error) {
    EXPECT_EQ(result.error, *c.error) << result.clientText << " / " << result.serverReply;
  } else {
    EXPECT_FALSE(result.Ok());
  }
  // An empty replyStart compares two empty strings and so accepts any reply. A reply shorter than
  // the expected start fails.
  EXPECT_EQ(result.serverReply.substr(0, c.replyStart.size()), c.replyStart);
  if (c.step == Step::None) {
    // Leading slashes have to go, because joining a path with an absolute one drops the left side:
    // the root joined with "/www/" would be just "/www/".
    std::string folder = c.directory;
    while (!folder.empty() && folder.front() == '/') folder.erase(0, 1);
    // Compared inside EXPECT_TRUE so that a failure does not print 300000 bytes of binary data.
    EXPECT_TRUE(testsupport::ReadFile(server.Root() / folder / c.remoteName) == content);
    EXPECT_EQ(result.bytes, content.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Server, CurlClientTest,
    testing::Values(
        PutCase{.name = "Passive"},
        PutCase{.name = "Active", .passive = false},
        PutCase{.name = "IntoDirectory", .directory = "/www/", .remoteName = "a b  c.jpg"},
        PutCase{.name = "RelativeDirectory", .passive = false, .directory = "www/"},
        PutCase{.name = "WrongPassword", .password = "wrong", .step = Step::Connect,
                .error = Error::IncorrectPassword, .replyStart = "530"},
        PutCase{.name = "RefusedPort", .refusedPort = true, .step = Step::Connect, .error = Error::CannotConnect},
        PutCase{.name = "PortAbove16Bits", .port = 65536 + 21, .step = Step::Connect, .error = Error::CannotConnect},
        PutCase{.name = "PortZero", .port = -1, .step = Step::Connect, .error = Error::CannotConnect},
        PutCase{.name = "MissingDirectory", .directory = "/missing/", .step = Step::Directory,
                .error = Error::ExtendedError, .replyStart = "550"},
        PutCase{.name = "LineBreakInDirectory", .directory = "/www/\r\nDELE x", .step = Step::Directory,
                .error = Error::ExtendedError, .replyStart = "501"},
        PutCase{.name = "StoreRefused", .fault = "refuse-stor", .step = Step::Write, .error = Error::ExtendedError,
                .replyStart = "550"},
        PutCase{.name = "DataDropped", .fault = "drop:4096", .step = Step::Write, .error = std::nullopt}),
    [](const testing::TestParamInfo<PutCase>& param) { return std::string(param.param.name); });

// The one slow case: a server that accepts and never replies holds the put
// only for the reply time-out.
TEST(CurlClientTimeout, SilentServerTimesOut) {
  FtpServer::Options options;
  options.fault = "silent";
  FtpServer server(options);
  testsupport::TempDir local;
  ftp::PutRequest request;
  request.site = {.address = "127.0.0.1", .port = server.Port(), .user = "u", .password = "p"};
  request.localFile = local.Write("p.jpg", "x").string();
  request.remoteName = "p.jpg";
  // A steady clock, so that a change of the system time cannot distort the measured wait.
  const auto start = std::chrono::steady_clock::now();
  const ftp::PutResult result = ftp::CurlClient().Put(request);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(result.failedStep, Step::Connect);
  EXPECT_EQ(result.error, Error::Timeout) << result.clientText;
  EXPECT_LT(took, std::chrono::seconds(8));
}

TEST(CurlClientCancel, CancelledPutEndsSoon) {
  FtpServer::Options options;
  options.fault = "silent";
  FtpServer server(options);
  testsupport::TempDir local;
  // Already set when the put begins. As the server never replies, a client that ignored the flag
  // would end with Timeout instead of Cancelled. The request holds only a pointer, so the flag has
  // to outlive the put.
  std::atomic<bool> cancel{true};
  ftp::PutRequest request;
  request.site = {.address = "127.0.0.1", .port = server.Port(), .user = "u", .password = "p"};
  request.localFile = local.Write("p.jpg", "x").string();
  request.remoteName = "p.jpg";
  request.cancel = &cancel;
  const ftp::PutResult result = ftp::CurlClient().Put(request);
  EXPECT_EQ(result.error, Error::Cancelled) << result.clientText;
}

TEST(CurlClientLocal, MissingLocalFileIsAClientError) {
  ftp::PutRequest request;
  // Nothing accepts connections on this port, so getting ClientError and not CannotConnect shows
  // that the missing file is what gets reported.
  request.site = {.address = "127.0.0.1", .port = testsupport::RefusedPort()};
  request.localFile = "/nonexistent/picture.jpg";
  request.remoteName = "p.jpg";
  const ftp::PutResult result = ftp::CurlClient().Put(request);
  EXPECT_EQ(result.error, Error::ClientError);
  EXPECT_FALSE(result.clientText.empty());
}

// The order of the fields matters: certs must exist before pair is initialised, because the
// certificate and key are made in its folder.
class CurlClientTls : public testing::Test {
 protected:
  testsupport::TempDir certs;
  std::pair<std::string, std::string> pair = testsupport::MakeTestCertificate(certs.Path());
};

TEST_F(CurlClientTls, VerifiedAgainstItsCaFileOnly) {
  FtpServer::Options options;
  options.certFile = pair.first;
  options.keyFile = pair.second;
  FtpServer server(options);
  testsupport::TempDir local;
  ftp::PutRequest request;
  // The server's own certificate doubles as the CA file, so this one certificate is enough for the
  // connection to be accepted.
  request.site = {.address = "127.0.0.1", .port = server.Port(), .user = options.user,
                  .password = options.password, .passive = true, .useTls = true, .caFile = pair.first};
  request.localFile = local.Write("p.jpg", Payload(5000)).string();
  request.remoteName = "tls.jpg";
  const ftp::PutResult sent = ftp::CurlClient().Put(request);
  EXPECT_TRUE(sent.Ok()) << sent.clientText << " / " << sent.serverReply;
  EXPECT_TRUE(testsupport::ReadFile(server.Root() / "tls.jpg") == Payload(5000));

  // Only the CA file changes between the two puts. Without it the same certificate is refused
  // while connecting, which shows that an empty caFile does not turn verification off.
  request.site.caFile.clear();
  const ftp::PutResult refused = ftp::CurlClient().Put(request);
  EXPECT_EQ(refused.failedStep, Step::Connect);
  EXPECT_EQ(refused.error, Error::ClientError);
  EXPECT_NE(refused.clientText.find("certificate"), std::string::npos) << refused.clientText;
}

}  // namespace
