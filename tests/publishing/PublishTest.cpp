/*
 * Follows a picture from the skin configuration to the FTP client: PublishToSite saves it as a
 * temporary JPEG, and an upload thread hands it to the simulated client. The fixture points the
 * temporary folder at a private one, so an empty folder at the end shows that the files were
 * removed on success, failure and cancellation alike. Uploads run on other threads, so tests call
 * FinishUploads or CancelUploads before reading the results. The last tests cover the wording of
 * error messages.
 */
#include "PublishingFixture.h"
#include "publishing/CFtp.h"
#include "publishing/FtpErrorText.h"

namespace {

using ftp::Error;
using ftp::Step;

// The file name holds a space and the directory lacks its final slash; both matter to the checks
// made on this site.
constexpr const char* kOneSite =
    "[Ftp]\nNumFtps=1\n[Ftp 1]\nAddress=ftp.example\nDescription=Desc\nInitialDirectory=/www\n"
    "Filename=now playing.jpg\nPassword=hunter2\n";

using PublishTest = PublishingFixture;

TEST_F(PublishTest, SendsTheLastPictureAsJpegAndRemovesItsFile) {
  LoadSites(kOneSite);
  SetPicture(400, 160);
  Publish(0);
  FinishUploads();
  const auto puts = client_->Puts();
  ASSERT_EQ(puts.size(), 1U);
  EXPECT_EQ(puts[0].site.address, "ftp.example");
  EXPECT_EQ(puts[0].site.directory, "/www/");
  EXPECT_EQ(puts[0].site.password, "hunter2");
  EXPECT_EQ(puts[0].remoteName, "now playing.jpg");
  ASSERT_GT(puts[0].content.size(), 2U);
  // FF D8 are the two bytes that open every JPEG file, so the format is checked and not just the
  // name.
  EXPECT_EQ(puts[0].content.substr(0, 2), "\xFF\xD8");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(TmpEmpty());
}

TEST_F(PublishTest, NothingToSendSendsNothing) {
  dir_.Write("skins/NoConfig/readme.txt", "no Config.INI here");
  LoadSites(
      "[Ftp]\nNumFtps=2\n[Ftp 1]\nAddress=a\nFilename=a.jpg\n"
      "[Ftp 2]\nAddress=b\nFilename=b.jpg\nSkin=NoConfig\n");
  Publish(0);  // the popup has never been drawn
  Publish(1);  // the site's skin does not load
  SetPicture(40, 16);
  // The indexes -1 and 2 lie just outside the two sites, and are passed over without a message.
  Publish(-1);
  Publish(2);
  FinishUploads();
  EXPECT_TRUE(client_->Puts().empty());
  EXPECT_TRUE(TmpEmpty());
  // Only the skin loader's own message, for the site with the skin.
  EXPECT_EQ(Boxes().size(), 1U);
}

TEST_F(PublishTest, SiteWithoutFileNameWarnsAtEachPublish) {
  // Two sites are announced but only the first has a section, so site 1 consists of defaults and
  // has an empty file name.
  LoadSites("[Ftp]\nNumFtps=2\n[Ftp 1]\nAddress=a\nFilename=a.jpg\n");
  SetPicture(40, 16);
  Publish(1);
  Publish(1);
  FinishUploads();
  EXPECT_TRUE(client_->Puts().empty());
  EXPECT_EQ(Boxes(), std::vector<std::string>(2, "No destination filename supplied for FTP site !"));
  EXPECT_TRUE(TmpEmpty());
}

TEST_F(PublishTest, AnExceptionInTheClientStillRemovesTheFile) {
  LoadSites(kOneSite);
  SetPicture(40, 16);
  // Thrown on the upload thread, where an exception that escaped would end the whole program. The
  // request is still recorded by the client.
  client_->Script([](const ftp::PutRequest&) -> ftp::PutResult { throw std::runtime_error("client broke"); });
  Publish(0);
  FinishUploads();
  EXPECT_EQ(client_->Puts().size(), 1U);
  EXPECT_TRUE(TmpEmpty());
}

TEST_F(PublishTest, UploadsToOneSiteArriveInTheOrderPublished) {
  LoadSites(kOneSite);
  constexpr int kCount = 24;
  std::vector<std::string> sent;
  for (int i = 0; i < kCount; ++i) {
    // Each picture has its own width, from 10 to 33, so the files differ and a swapped pair would
    // show.
    SetPicture(10 + i, 10);
    Publish(0);
  }
  FinishUploads();
  const auto puts = client_->Puts();
  ASSERT_EQ(puts.size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    SetPicture(10 + i, 10);
    // Drawing the same blank picture again and saving it as JPEG gives the bytes to compare with.
    // The file lies in the folder that TmpEmpty looks at, so it has to be removed after each
    // round.
    const auto expected = tmp_.Path() / "expected.jpg";
    ASSERT_TRUE(config_->RenderedPicture.Save(expected.string(), tb::CMyPicture::kFormatJpeg));
    EXPECT_TRUE(puts[static_cast<size_t>(i)].content == testsupport::ReadFile(expected)) << "upload " << i;
    std::filesystem::remove(expected);
  }
  EXPECT_TRUE(TmpEmpty());
}

TEST_F(PublishTest, ShutdownCancelsUploadsInFlightQuietly) {
  LoadSites(
      "[Ftp]\nNumFtps=2\n[Ftp 1]\nAddress=a\nFilename=a.jpg\n[Ftp 2]\nAddress=b\nFilename=b.jpg\n");
  SetPicture(40, 16);
  // Keeps uploads waiting inside the client, so that they are still in flight when the
  // cancellation comes.
  client_->Hold();
  std::vector<std::string> results;
  std::mutex resultsMutex;
  // The reports can come from several upload threads at once, hence the mutex around results.
  ftp::OnTransfer([&](const ftp::Transfer& t) {
    const std::lock_guard lock(resultsMutex);
    results.push_back(t.result);
  });
  for (int i = 0; i < 3; ++i) {
    Publish(0);
    Publish(1);
  }
  // One upload per site is in the client; the others wait for their turn.
  while (client_->Waiting() < 2) std::this_thread::yield();
  // Three rounds for two sites make 6 uploads: 2 held in the client and 4 queued behind them.
  EXPECT_EQ(tb::RunningUploads(), 6);
  // No upload is running once this returns, so results can be read below without the lock.
  tb::CancelUploads();
  EXPECT_EQ(tb::RunningUploads(), 0);
  // Those waiting for their turn are reported too, without a connection.
  EXPECT_EQ(results, std::vector<std::string>(6, "cancelled"));
  // Only the two uploads that had reached the client count as puts; the four queued ones were
  // never handed over.
  EXPECT_EQ(client_->Puts().size(), 2U);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(TmpEmpty());
}

// Each failed step of the transfer and its message, from the simulated
// client's scripted answers.
struct MessageCase {
  // Also becomes the suffix of the generated test's name, so it has to be unique and made of
  // letters, digits or underscores.
  const char* name;
  ftp::PutResult result;
  std::string message;  // empty: none
};

class PutMessages : public PublishingFixture, public testing::WithParamInterface<MessageCase> {};

// Failure takes no client text, so that is filled in afterwards. The reply is what the server
// said, the client text what the FTP library said.
ftp::PutResult Failed(Step step, Error error, std::string reply = {}, std::string clientText = {}) {
  ftp::PutResult result = ftp::Failure(step, error, std::move(reply));
  result.clientText = std::move(clientText);
  return result;
}

TEST_P(PutMessages, EachStepHasItsMessage) {
  LoadSites(kOneSite);
  SetPicture(40, 16);
  const ftp::PutResult answer = GetParam().result;
  // The answer is copied into the script, which runs on the upload thread.
  client_->Script([answer](const ftp::PutRequest&) { return answer; });
  Publish(0);
  FinishUploads();
  const auto boxes = Boxes();
  if (GetParam().message.empty()) {
    EXPECT_TRUE(boxes.empty());
  } else {
    EXPECT_EQ(boxes, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(sim_->MessageBoxes()[0].title, "Tune Beacon");
    // The type also carries other flags, so the mask leaves just the icon to compare.
    EXPECT_EQ(sim_->MessageBoxes()[0].type & desktop::MB_ICONMASK, desktop::MB_ICONEXCLAMATION);
  }
  EXPECT_TRUE(TmpEmpty());
}

// Each message names what the failed step was dealing with: the site's description for the
// connection, the directory with its added slash, or the remote file name. The error text follows
// after a blank line. A server reply that repeats the password is shown with it masked, so "530
// hunter2 is wrong" becomes "530 **** is wrong". A cancelled transfer shows nothing, even though
// the client supplied a text.
INSTANTIATE_TEST_SUITE_P(
    Steps, PutMessages,
    testing::Values(
        MessageCase{"Session", Failed(Step::Session, Error::ClientError, "", "Out of memory"),
                    "Could not open the connection to the internet\n\nOut of memory\n"},
        MessageCase{"Password", Failed(Step::Connect, Error::IncorrectPassword, "530 Login incorrect."),
                    "Could not open the connection to 'Desc'\n\nIncorrect password.\n"},
        MessageCase{"Directory", Failed(Step::Directory, Error::ExtendedError, "550 No such directory."),
                    "Could not change directory to '/www/'\n\n550 No such directory.\n"},
        MessageCase{"Write", Failed(Step::Write, Error::ExtendedError, "553 Not allowed."),
                    "Could not write the file 'now playing.jpg'\n\n553 Not allowed.\n"},
        MessageCase{"ReplyRepeatsPassword", Failed(Step::Connect, Error::ExtendedError, "530 hunter2 is wrong"),
                    "Could not open the connection to 'Desc'\n\n530 **** is wrong\n"},
        MessageCase{"Cancelled", Failed(Step::Write, Error::Cancelled, "", "aborted"), ""}),
    [](const testing::TestParamInfo<MessageCase>& param) { return std::string(param.param.name); });

TEST(FtpErrorText, EveryCodeOfTheTable) {
  // A refused login has a fixed text and ignores the reply; only ExtendedError shows what the
  // server said. A reply is cut at 256 characters, here the 4 of "550 " and 252 of the 400 that
  // follow. With no text to show, the message falls back to the error's number.
  const struct {
    ftp::PutResult result;
    std::string text;
  } cases[] = {
      {Failed(Step::Connect, Error::Timeout), "Timeout."},
      {Failed(Step::Connect, Error::NameNotResolved), "Internet name not resolved."},
      {Failed(Step::Connect, Error::IncorrectUserName, "530 x"), "Incorrect username."},
      {Failed(Step::Connect, Error::IncorrectPassword, "530 x"), "Incorrect password."},
      {Failed(Step::Connect, Error::CannotConnect), "Cannot connect to the specified address/port."},
      {Failed(Step::Write, Error::ExtendedError, "550 Denied."), "550 Denied."},
      {Failed(Step::Write, Error::ExtendedError, "550 " + std::string(400, 'x')), "550 " + std::string(252, 'x')},
      {Failed(Step::Write, Error::ExtendedError), "Could not find error text for error 12003"},
      {Failed(Step::Write, Error::ClientError, "", "Failed sending data to the peer"),
       "Failed sending data to the peer"},
      {Failed(Step::Write, Error::Cancelled), "Could not find error text for error 12017"},
  };
  for (const auto& c : cases) EXPECT_EQ(tb::FtpErrorText(c.result), c.text);
  // A client error without a text reports the client's own code instead of a number from the
  // table.
  ftp::PutResult unknown = Failed(Step::Write, Error::ClientError);
  unknown.clientCode = 77;
  EXPECT_EQ(tb::FtpErrorText(unknown), "Could not find error text for error 77");
}

}  // namespace
