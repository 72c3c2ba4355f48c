#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/SimBackend.h"
#include "platform/ftp/Client.h"
#include "platform/ftp/SimClient.h"
#include "publishing/FtpSites.h"
#include "publishing/PublishToSite.h"
#include "publishing/Uploads.h"
#include "settings/CIni.h"
#include "settings/Settings.h"
#include "skins/CSkinConfig.h"
#include "support/TempDir.h"

// Publishing on a fresh simulated desktop, with the simulated FTP client in
// use, a skin configuration that holds the "last showing" picture, and a
// temporary folder of the test's own that every publish makes its files in.
class PublishingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_ = &desktop::Reset();
    tb::ResetSettings();
    tb::TheSettings().Path = dir_.Path().string() + "/skins/";
    client_ = std::make_shared<ftp::SimClient>();
    ftp::UseClient(client_);
    config_ = std::make_shared<tb::CSkinConfig>();
  }

  void TearDown() override {
    tb::CancelUploads();
    tb::ClearFtpSites();
    ftp::UseClient(nullptr);
    ftp::OnTransfer(nullptr);
  }

  // Loads the sites from a settings file with this content.
  void LoadSites(const std::string& content, const std::string& name = "Settings.INI") {
    const auto path = dir_.Write(name, content);
    tb::LoadFtpSites(tb::CIni(path.string()), "Ftp");
  }

  // The popup's last picture: a blank one of this size, or none.
  void SetPicture(int width, int height) { config_->RenderedPicture.CreateBlank(width, height); }

  tb::PopupObjects Objects() {
    return {[] { return std::shared_ptr<tb::CPopup>(); }, [this] { return config_; }};
  }

  // PublishToSite with $TMPDIR pointing at the test's own folder.
  void Publish(int index) {
    const std::optional<std::string> saved =
        std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
    setenv("TMPDIR", tmp_.Path().c_str(), 1);
    tb::PublishToSite(index, Objects());
    if (saved) {
      setenv("TMPDIR", saved->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  // Waits (at most 30 s) until every upload thread has ended, then joins
  // them.
  static void FinishUploads() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (tb::RunningUploads() > 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(tb::RunningUploads(), 0);
    tb::CancelUploads();
  }

  bool TmpEmpty() const { return std::filesystem::is_empty(tmp_.Path()); }

  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& box : sim_->MessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  testsupport::TempDir dir_;
  testsupport::TempDir tmp_;
  desktop::SimBackend* sim_ = nullptr;
  std::shared_ptr<ftp::SimClient> client_;
  std::shared_ptr<tb::CSkinConfig> config_;
};
