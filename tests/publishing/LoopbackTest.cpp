/*
 * Publishes pictures over real FTP connections to a server on the loopback address and compares
 * what arrives, or which warning is shown, with what is expected. Each test starts its servers,
 * loads site settings that point to them, sets a picture and publishes it. Uploads run in the
 * background, so FinishUploads has to come before message boxes, server files or temporary files
 * are checked. Sites are numbered from 1 in the settings but from 0 in Publish.
 */
#include <fcntl.h>
#include <unistd.h>

#include "PublishingFixture.h"
#include "support/FtpServer.h"

// Publishing through the libcurl client to the loopback test server.
namespace {

using testsupport::FtpServer;

class Loopback : public PublishingFixture {
 protected:
  // The client is chosen after the base set-up, so that this choice is the one in force when the
  // test starts.
  void SetUp() override {
    PublishingFixture::SetUp();
    ftp::UseClient(nullptr);
  }

  // The settings of one site "Desc" on the server.
  static std::string Site(int n, const FtpServer& server, int port, const std::string& extra) {
    // The port is separate from the server so that a case can name one where the server does not
    // listen. The extra keys come last and must end with a newline, because another site's section
    // may follow directly.
    return "[Ftp " + std::to_string(n) + "]\nAddress=127.0.0.1\nDescription=Desc\nPort=" + std::to_string(port) +
           "\nUsername=" + server.Settings().user + "\n" + extra;
  }

  // The JPEG a publish of the current picture sends.
  std::string ExpectedJpeg() {
    // Encodes through the same picture class, so the bytes can be compared exactly. It reads the
    // current rendered picture and therefore has to be called after SetPicture and before the next
    // one.
    const auto path = dir_.Path() / "expected.jpg";
    EXPECT_TRUE(config_->RenderedPicture.Save(path.string(), tb::CMyPicture::kFormatJpeg));
    return testsupport::ReadFile(path);
  }
};

enum class PortKind { Server, Refused, OutOfRange };

// The defaults describe an upload that succeeds, and each case names only what differs. Designated
// initialisers must keep the order of these members.
struct LoopbackCase {
  const char* name;
  std::string fault = "none";
  std::string siteKeys = "PassiveMode=True\n";
  bool wrongPassword = false;
  PortKind port = PortKind::Server;
  // Empty: the file arrives at remotePath on the server. Otherwise the
  // warning starts so.
  std::string messageStart{};
  // Start and end are compared separately, which leaves the reply text of the server in between
  // free to vary.
  std::string messageEnd{};
  std::string remotePath = "now playing.jpg";
};

class LoopbackTable : public Loopback, public testing::WithParamInterface<LoopbackCase> {};

// The directory cases expect /www and www/ to reach the same place, and the warning for /missing
// to name it with a slash added. A failed upload has to produce exactly one warning.
TEST_P(LoopbackTable, PublishOneSite) {
  const LoopbackCase& c = GetParam();
  FtpServer::Options options;
  options.fault = c.fault;
  FtpServer server(options);
  std::filesystem::create_directories(server.Root() / "www");
  // Adding 65536 keeps the low 16 bits equal to the server's real port. A client that cut the
  // number to 16 bits would connect and upload, so the expected connection error shows that the
  // whole value was judged.
  const int port = c.port == PortKind::Server    ? server.Port()
                   : c.port == PortKind::Refused ? testsupport::RefusedPort()
                                                 : server.Port() + 65536;
  const std::string password = c.wrongPassword ? "not-" + options.password : options.password;
  LoadSites("[Ftp]\nNumFtps=1\n" +
            Site(1, server, port, "Password=" + password + "\nFilename=now playing.jpg\n" + c.siteKeys));
  SetPicture(400, 160);
  const std::string jpeg = ExpectedJpeg();
  Publish(0);
  FinishUploads();
  const auto boxes = Boxes();
  if (c.messageStart.empty()) {
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
    // Compared inside EXPECT_TRUE so that a mismatch does not print the binary contents of two
    // JPEG files.
    EXPECT_TRUE(testsupport::ReadFile(server.Root() / c.remotePath) == jpeg) << "the file on the server";
  } else {
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].substr(0, c.messageStart.size()), c.messageStart) << boxes[0];
    EXPECT_TRUE(boxes[0].ends_with(c.messageEnd)) << boxes[0];
  }
  // Holds after failures as well: an upload that was refused or broken off must not leave its
  // temporary file behind.
  EXPECT_TRUE(TmpEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoopbackTable,
    testing::Values(
        LoopbackCase{.name = "PassiveIntoDirectory",
                     .siteKeys = "PassiveMode=True\nInitialDirectory=/www\n",
                     .remotePath = "www/now playing.jpg"},
        LoopbackCase{.name = "ActiveIntoDirectory",
                     .siteKeys = "PassiveMode=False\nInitialDirectory=www/\n",
                     .remotePath = "www/now playing.jpg"},
        LoopbackCase{.name = "ActiveInInitialDirectory", .siteKeys = ""},
        LoopbackCase{.name = "WrongPassword",
                     .wrongPassword = true,
                     .messageStart = "Could not open the connection to 'Desc'\n\nIncorrect password.\n",
                     .messageEnd = "\n"},
        LoopbackCase{.name = "RefusedPort",
                     .port = PortKind::Refused,
                     .messageStart = "Could not open the connection to 'Desc'\n\nCannot connect to the specified "
                                     "address/port.\n"},
        LoopbackCase{.name = "PortBeyond16Bits",
                     .port = PortKind::OutOfRange,
                     .messageStart = "Could not open the connection to 'Desc'\n\nCannot connect to the specified "
                                     "address/port.\n"},
        LoopbackCase{.name = "MissingDirectory",
                     .siteKeys = "PassiveMode=True\nInitialDirectory=/missing\n",
                     .messageStart = "Could not change directory to '/missing/'\n\n550 ",
                     .messageEnd = ".\n"},
        LoopbackCase{.name = "StoreRefused",
                     .fault = "refuse-stor",
                     .messageStart = "Could not write the file 'now playing.jpg'\n\n550 ",
                     .messageEnd = "\n"},
        LoopbackCase{.name = "DataConnectionDropped",
                     .fault = "drop:2048",
                     .messageStart = "Could not write the file 'now playing.jpg'\n\n",
                     .messageEnd = "\n"},
        LoopbackCase{.name = "ServerNeverReplies",
                     .fault = "silent",
                     .messageStart = "Could not open the connection to 'Desc'\n\nTimeout.\n"}),
    [](const testing::TestParamInfo<LoopbackCase>& param) { return std::string(param.param.name); });

// Queues 64 uploads without waiting between them, so that those of different sites, and successive
// ones of the same site, can overlap. An older picture finishing late must not replace a newer
// one.
TEST_F(Loopback, ManyUploadsToManySitesAtOnce) {
  FtpServer server;
  constexpr int kSites = 8;
  constexpr int kRounds = 8;
  std::string settings = "[Ftp]\nNumFtps=" + std::to_string(kSites) + "\n";
  for (int n = 1; n <= kSites; ++n) {
    settings += Site(n, server, server.Port(),
                     "Password=" + server.Settings().password + "\nPassiveMode=True\nFilename=site " + std::to_string(n) + ".jpg\n");
  }
  LoadSites(settings);
  std::vector<std::string> newest(kSites);
  for (int round = 0; round < kRounds; ++round) {
    for (int site = 0; site < kSites; ++site) {
      // Width and height encode round and site, so all 64 pictures differ in size and a mixed-up
      // file is noticed. The last round leaves 27 by 10 + site as the expected picture.
      SetPicture(20 + round, 10 + site);
      newest[static_cast<size_t>(site)] = ExpectedJpeg();
      Publish(site);
    }
  }
  FinishUploads();
  for (const auto& box : Boxes()) ADD_FAILURE() << box;
  for (int site = 0; site < kSites; ++site) {
    EXPECT_TRUE(testsupport::ReadFile(server.Root() / ("site " + std::to_string(site + 1) + ".jpg")) ==
                newest[static_cast<size_t>(site)])
        << "site " << site + 1 << " ends with its newest picture";
  }
  EXPECT_TRUE(TmpEmpty());
}

TEST_F(Loopback, TlsWithTheTestCertificateAsCaFile) {
  testsupport::TempDir certs;
  // The directory has to outlive the uploads, because the first site's CAFile setting refers to
  // the certificate in it.
  const auto [cert, key] = testsupport::MakeTestCertificate(certs.Path());
  FtpServer::Options options;
  options.certFile = cert;
  options.keyFile = key;
  FtpServer server(options);
  const std::string keys = "Password=" + options.password + "\nPassiveMode=True\nUseTLS=True\nFilename=tls.jpg\n";
  // The sites differ only in CAFile: the first trusts the test certificate, while the second has
  // no reason to and must refuse the connection.
  LoadSites("[Ftp]\nNumFtps=2\n" + Site(1, server, server.Port(), keys + "CAFile=" + cert + "\n") +
            Site(2, server, server.Port(), keys));
  SetPicture(400, 160);
  const std::string jpeg = ExpectedJpeg();
  Publish(0);
  FinishUploads();
  // The first box is read only when the expectation fails, and then there is one.
  EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
  EXPECT_TRUE(testsupport::ReadFile(server.Root() / "tls.jpg") == jpeg);

  // Without this, the file from the first upload would still be there and the later check that
  // nothing was stored would fail.
  std::filesystem::remove(server.Root() / "tls.jpg");
  Publish(1);
  FinishUploads();
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_TRUE(boxes[0].starts_with("Could not open the connection to 'Desc'\n\nSSL peer certificate")) << boxes[0];
  EXPECT_NE(boxes[0].find("certificate"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(server.Root() / "tls.jpg"));
  EXPECT_TRUE(TmpEmpty());
}

// The site's password, unique to this test, in no message, trace line,
// transfer report or other output of every kind of upload.
TEST_F(Loopback, ThePasswordAppearsNowhere) {
  const std::string secret = "pw-" + std::to_string(getpid()) + "-q7Zk";
  FtpServer::Options good;
  good.password = secret;
  FtpServer server(good);
  FtpServer::Options refusing = good;
  refusing.fault = "refuse-stor";
  FtpServer refuser(refusing);
  FtpServer::Options dropping = good;
  dropping.fault = "drop:1024";
  FtpServer dropper(dropping);
  FtpServer wrong;  // its password is another

  std::string settings = "[Ftp]\nNumFtps=6\n";
  // Every site logs in with the secret, including the one on the server that expects another
  // password, so a rejected login is covered too.
  const auto add = [&](int n, const FtpServer& s, const std::string& extra) {
    settings += Site(n, s, s.Port(), "Password=" + secret + "\nPassiveMode=True\nFilename=p.jpg\n" + extra);
  };
  add(1, server, "");
  add(2, server, "InitialDirectory=/missing\n");
  add(3, refuser, "");
  add(4, dropper, "");
  add(5, wrong, "");
  settings += "[Ftp 6]\nAddress=127.0.0.1\nPort=" + std::to_string(testsupport::RefusedPort()) +
              "\nUsername=u\nPassword=" + secret + "\nFilename=p.jpg\n";
  LoadSites(settings);

  std::vector<std::string> reports;
  std::mutex reportsMutex;
  // The callback may run on upload threads, hence the lock. It refers to local variables, so the
  // uploads must have finished before this test returns.
  ftp::OnTransfer([&](const ftp::Transfer& t) {
    const std::lock_guard lock(reportsMutex);
    reports.push_back(t.address + " " + t.remoteName + " " + t.result);
  });
  const auto traceFile = dir_.Path() / "stderr.txt";
  setenv("TUNEBEACON_DEBUG", "1", 1);
  // Empties the buffer first, so that earlier output does not land in the trace file.
  std::fflush(stderr);
  const int savedStderr = dup(2);
  const int trace = open(traceFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Redirects the descriptor itself and not just the stream, which also catches output written by
  // libraries. Descriptor 2 keeps the file open after trace is closed.
  dup2(trace, 2);
  close(trace);
  SetPicture(400, 160);
  for (int site = 0; site < 6; ++site) Publish(site);
  FinishUploads();
  // Text still buffered has to be written before the old descriptor returns, or it would be
  // missing from the trace being searched.
  std::fflush(stderr);
  dup2(savedStderr, 2);
  close(savedStderr);
  unsetenv("TUNEBEACON_DEBUG");

  const std::string traced = testsupport::ReadFile(traceFile);
  // Shows that tracing was on and reached the login. Otherwise the next check would pass on an
  // empty file.
  EXPECT_NE(traced.find("PASS ****"), std::string::npos) << traced;
  EXPECT_EQ(traced.find(secret), std::string::npos) << traced;
  // Site 1 succeeds and the other five fail, each in its own way, while all six produce a transfer
  // report.
  EXPECT_EQ(Boxes().size(), 5U);
  for (const auto& box : Boxes()) EXPECT_EQ(box.find(secret), std::string::npos) << box;
  EXPECT_EQ(reports.size(), 6U);
  for (const auto& report : reports) EXPECT_EQ(report.find(secret), std::string::npos) << report;
  EXPECT_TRUE(TmpEmpty());
}

}  // namespace
