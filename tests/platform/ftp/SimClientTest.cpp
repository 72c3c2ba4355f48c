/*
 * Checks the simulated FTP client on its own and then behind the ftp::Put service. Called
 * directly, it records puts, stores them in a folder, answers from a script or holds a put until
 * it is cancelled. Through the service, each put is also reported to an observer, whether it was
 * sent, failed or was cancelled. The client and observer in use are shared by the whole process,
 * so the fixture resets them after each test.
 */
#include "platform/ftp/SimClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/ftp/Client.h"
#include "support/TempDir.h"

namespace {

using ftp::Error;
using ftp::Step;

class SimClientTest : public testing::Test {
 protected:
  // The observers capture local variables of a test by reference, so one left installed would
  // write to variables that are gone.
  void TearDown() override {
    ftp::UseClient(nullptr);
    ftp::OnTransfer(nullptr);
  }
  // Each call writes the same local file again, always with the four bytes that the byte count is
  // later checked against.
  ftp::PutRequest Request(std::string directory, std::string name) {
    ftp::PutRequest request;
    request.site = {.address = "ftp.example", .directory = std::move(directory)};
    request.localFile = dir.Write("local.jpg", "JPEG").string();
    request.remoteName = std::move(name);
    return request;
  }
  testsupport::TempDir dir;
};

TEST_F(SimClientTest, RecordsAndStoresEachPut) {
  testsupport::TempDir store;
  ftp::SimClient client(store.Path().string());
  EXPECT_TRUE(client.Put(Request("/www/", "a b.jpg")).Ok());
  EXPECT_TRUE(client.Put(Request("", "top.jpg")).Ok());
  const auto puts = client.Puts();
  ASSERT_EQ(puts.size(), 2U);
  EXPECT_EQ(puts[0].site.directory, "/www/");
  EXPECT_EQ(puts[0].remoteName, "a b.jpg");
  EXPECT_EQ(puts[0].content, "JPEG");
  // The stored path is the store folder, then the address, the directory and the remote name.
  EXPECT_EQ(testsupport::ReadFile(store.Path() / "ftp.example/www/a b.jpg"), "JPEG");
  EXPECT_EQ(testsupport::ReadFile(store.Path() / "ftp.example/top.jpg"), "JPEG");
}

TEST_F(SimClientTest, StoreNeverLeavesItsFolder) {
  testsupport::TempDir store;
  ftp::SimClient client((store.Path() / "store").string());
  // Below store/ftp.example both pairs come out at store/x.jpg: one climbs out through the
  // directory, the other climbs two levels through the name. That is still inside the store but
  // outside the server's folder, and it must be refused too.
  for (const auto& [directory, name] : {std::pair{"/../", "x.jpg"}, std::pair{"/www/", "../../x.jpg"}}) {
    const ftp::PutResult result = client.Put(Request(directory, name));
    EXPECT_EQ(result.failedStep, Step::Write);
    EXPECT_EQ(result.error, Error::ExtendedError);
  }
  EXPECT_FALSE(std::filesystem::exists(store.Path() / "x.jpg"));
  EXPECT_FALSE(std::filesystem::exists(store.Path() / "store" / "x.jpg"));
}

TEST_F(SimClientTest, AnswersFromItsScriptInOrder) {
  ftp::SimClient client;
  client.ScriptFailure(Step::Connect, Error::IncorrectPassword, "530 Login incorrect.");
  const ftp::PutResult first = client.Put(Request("", "a.jpg"));
  EXPECT_EQ(first.failedStep, Step::Connect);
  EXPECT_EQ(first.error, Error::IncorrectPassword);
  EXPECT_EQ(first.serverReply, "530 Login incorrect.");
  // The script held one answer, so the second put gets the default success.
  EXPECT_TRUE(client.Put(Request("", "a.jpg")).Ok());
}

TEST_F(SimClientTest, HeldPutEndsCancelledWhenItsFlagIsSet) {
  ftp::SimClient client;
  client.Hold();
  std::atomic<bool> cancel{false};
  ftp::PutRequest request = Request("", "a.jpg");
  request.cancel = &cancel;
  ftp::PutResult result;
  std::thread put([&] { result = client.Put(request); });
  while (client.Waiting() == 0) std::this_thread::yield();
  // Set only once the put is known to be waiting, so this tests waking a held put and not refusing
  // one at its start. The result is read after the join, when the thread no longer writes it.
  cancel = true;
  put.join();
  EXPECT_EQ(result.error, Error::Cancelled);
}

TEST_F(SimClientTest, ServicePutTellsTheObserver) {
  auto client = std::make_shared<ftp::SimClient>();
  client->ScriptFailure(Step::Write, Error::ExtendedError, "550 No.");
  ftp::UseClient(client);
  std::vector<ftp::Transfer> seen;
  ftp::OnTransfer([&](const ftp::Transfer& t) { seen.push_back(t); });
  ftp::Put(Request("", "a.jpg"));
  ftp::Put(Request("", "b.jpg"));
  client->Script([](const ftp::PutRequest&) -> ftp::PutResult { throw std::runtime_error("boom"); });
  // The exception reaches the caller, yet the observer is still told of a failed transfer, which
  // makes the third entry.
  EXPECT_THROW(ftp::Put(Request("", "c.jpg")), std::runtime_error);
  ASSERT_EQ(seen.size(), 3U);
  EXPECT_EQ(seen[0].result, "failed");
  EXPECT_EQ(seen[1].result, "sent");
  EXPECT_EQ(seen[1].bytes, 4U);
  EXPECT_EQ(seen[1].address, "ftp.example");
  EXPECT_EQ(seen[1].remoteName, "b.jpg");
  EXPECT_EQ(seen[2].result, "failed");
}

TEST_F(SimClientTest, APutCancelledBeforeItStartsNeverReachesTheClient) {
  auto client = std::make_shared<ftp::SimClient>();
  ftp::UseClient(client);
  std::vector<std::string> seen;
  ftp::OnTransfer([&](const ftp::Transfer& t) { seen.push_back(t.result); });
  const std::atomic<bool> cancel{true};
  ftp::PutRequest request = Request("", "a.jpg");
  request.cancel = &cancel;
  EXPECT_EQ(ftp::Put(request).error, Error::Cancelled);
  // No recorded put means that the service checked the flag itself before calling the client; the
  // observer still hears of it once.
  EXPECT_TRUE(client->Puts().empty());
  EXPECT_EQ(seen, std::vector<std::string>{"cancelled"});
}

}  // namespace
