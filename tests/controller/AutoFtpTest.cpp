#include <algorithm>
#include <chrono>
#include <thread>

#include "ControllerFixture.h"
#include "controller/StartUp.h"
#include "platform/desktop/Message.h"
#include "platform/ftp/Client.h"
#include "platform/ftp/SimClient.h"
#include "publishing/FtpSites.h"
#include "publishing/Uploads.h"

// The uploads the controller starts: the sites loaded at start-up, AutoFTP
// after each popup, and shutdown with uploads still running.
namespace {

class AutoFtpTest : public ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    client_ = std::make_shared<ftp::SimClient>();
    ftp::UseClient(client_);
  }
  void TearDown() override {
    tb::CancelUploads();
    tb::ClearFtpSites();
    ftp::UseClient(nullptr);
    ControllerFixture::TearDown();
  }

  // Two sites; the second draws its upload with a bundled skin of its own.
  void Start(const std::string& popup) {
    WriteSettings("[Popup]\nPoll=100\n" + popup +
                  "[Ftp]\nNumFtps=2\n[Ftp 1]\nAddress=one.example\nFilename=one.jpg\n"
                  "[Ftp 2]\nAddress=two.example\nFilename=two.jpg\nSkin=Classic\n");
    tb::StartUp(Automation());
  }

  static void WaitForUploads() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (tb::RunningUploads() > 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  void PlayTrackAndWait(int index) {
    host_.GetLibrary().playlistPosition = index;
    host_.GetLibrary().positionMs = 0;
    desktop::RunFor(1500);
    WaitForUploads();
  }

  // The sites of the puts so far, sorted: uploads to different sites run at
  // once, so they may reach the client in either order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> addresses;
    for (const auto& put : client_->Puts()) addresses.push_back(put.site.address);
    std::sort(addresses.begin(), addresses.end());
    return addresses;
  }

  std::shared_ptr<ftp::SimClient> client_;
};

TEST_F(AutoFtpTest, StartUpLoadsTheSites) {
  Start("");
  EXPECT_EQ(tb::SiteDescriptions(), (std::vector<std::string>{"one.example", "two.example"}));
  tb::ShutDown();
  EXPECT_EQ(tb::SiteCount(), 0U);
}

TEST_F(AutoFtpTest, EachPopupUploadsToEveryAutoFtpSite) {
  // Site 3 does not exist and is passed over.
  Start("AutoFTP=3;2,1\n");
  desktop::RunFor(1500);
  WaitForUploads();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"one.example", "two.example"}));
  for (const auto& put : client_->Puts()) EXPECT_EQ(put.content.substr(0, 2), "\xFF\xD8") << put.site.address;
  PlayTrackAndWait(1);
  EXPECT_EQ(Sent().size(), 4U);
  EXPECT_TRUE(sim_->MessageBoxes().empty());
}

TEST_F(AutoFtpTest, UploadsGoOnWithPopupsOff) {
  Start("EnablePopup=False\nAutoFTP=2\n");
  desktop::RunFor(1500);
  WaitForUploads();
  // The site's own skin still draws a picture; the popup never came.
  EXPECT_EQ(Sent(), std::vector<std::string>{"two.example"});
}

TEST_F(AutoFtpTest, ShutDownCancelsUploadsInFlight) {
  client_->Hold();
  Start("AutoFTP=1,2\n");
  desktop::RunFor(1500);
  while (client_->Waiting() < 2) std::this_thread::yield();
  EXPECT_EQ(tb::RunningUploads(), 2);
  tb::ShutDown();
  EXPECT_EQ(tb::RunningUploads(), 0);
  EXPECT_TRUE(sim_->MessageBoxes().empty());
}

}  // namespace
