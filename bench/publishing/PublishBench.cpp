// What publishing costs the user-interface thread: PublishToSite saves the
// popup's picture as a JPEG and starts the upload's thread, and must stay
// within a few milliseconds for a 400 x 160 popup whatever the network does;
// and how long the shutdown's cancel of every upload takes while ten of
// them wait on a server that never replies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/desktop/Desktop.h"
#include "platform/ftp/Client.h"
#include "platform/ftp/SimClient.h"
#include "publishing/FtpSites.h"
#include "publishing/PublishToSite.h"
#include "publishing/Uploads.h"
#include "settings/CIni.h"
#include "settings/Settings.h"
#include "skins/CSkinConfig.h"
#include "support/FtpServer.h"
#include "support/TempDir.h"

namespace {

// A popup picture with colour everywhere (a gradient over a few bands), so
// that the JPEG encoder works as it does on a real popup.
tb::CMyPicture PopupPicture(int width, int height) {
  imaging::Image image;
  image.Create(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto r = static_cast<gfx::Colour>(x * 255 / width);
      const auto g = static_cast<gfx::Colour>(y * 255 / height);
      const auto b = static_cast<gfx::Colour>(((x / 16 + y / 16) % 4) * 60);
      image.SetPixel(x, y, r | (g << 8) | (b << 16));
    }
  }
  tb::CMyPicture picture;
  picture.CopyFrom(image);
  return picture;
}

// Sites from a settings text, on a fresh simulated desktop, with the
// temporary files of the uploads in a folder of their own.
class Publishing {
 public:
  explicit Publishing(const std::string& sites) {
    desktop::Reset();
    tb::ResetSettings();
    setenv("TMPDIR", tmp_.Path().c_str(), 1);
    tb::LoadFtpSites(tb::CIni(dir_.Write("Settings.INI", sites).string()), "Ftp");
    config_->RenderedPicture = PopupPicture(400, 160);
  }
  ~Publishing() {
    tb::CancelUploads();
    tb::ClearFtpSites();
    ftp::UseClient(nullptr);
    unsetenv("TMPDIR");
  }
  Publishing(const Publishing&) = delete;
  Publishing& operator=(const Publishing&) = delete;

  void Publish(int site) const {
    tb::PublishToSite(site, {[] { return std::shared_ptr<tb::CPopup>(); }, [this] { return config_; }});
  }

 private:
  testsupport::TempDir dir_;
  testsupport::TempDir tmp_;
  std::shared_ptr<tb::CSkinConfig> config_ = std::make_shared<tb::CSkinConfig>();
};

std::string Site(int n, int port) {
  return "[Ftp " + std::to_string(n) + "]\nAddress=127.0.0.1\nPort=" + std::to_string(port) +
         "\nUsername=beacon\nPassword=secret\nPassiveMode=True\nFilename=now.jpg\n";
}

// The call alone, with the simulated client taking the uploads; between
// calls the upload's thread is let finish and joined, untimed.
void BM_PublishToSite(benchmark::State& state) {
  ftp::UseClient(std::make_shared<ftp::SimClient>());
  const Publishing publishing("[Ftp]\nNumFtps=1\n" + Site(1, 21));
  for (auto _ : state) {
    publishing.Publish(0);
    state.PauseTiming();
    while (tb::RunningUploads() > 0) std::this_thread::yield();
    tb::CancelUploads();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PublishToSite)->Unit(benchmark::kMillisecond);

// Ten uploads to ten sites on a loopback server that accepts and never
// replies, all waiting for its greeting; timed: cancelling them and joining
// their threads, as the plug-in's shutdown does.
void BM_CancelTenUploadsToASilentServer(benchmark::State& state) {
  setenv("TB_SOURCE_DIR", TB_SOURCE_DIR, 0);
  testsupport::FtpServer::Options silent;
  silent.fault = "silent";
  const testsupport::FtpServer server(silent);
  constexpr int kSites = 10;
  std::string sites = "[Ftp]\nNumFtps=" + std::to_string(kSites) + "\n";
  for (int n = 1; n <= kSites; ++n) sites += Site(n, server.Port());
  const Publishing publishing(sites);
  for (auto _ : state) {
    state.PauseTiming();
    for (int site = 0; site < kSites; ++site) publishing.Publish(site);
    // Time enough for every thread to connect and wait for the greeting.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    state.ResumeTiming();
    tb::CancelUploads();
  }
}
BENCHMARK(BM_CancelTenUploadsToASilentServer)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
