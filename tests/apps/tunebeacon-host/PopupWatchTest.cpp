/*
 * Runs a real popup through a showing on a simulated desktop and checks the events and frame
 * pictures a watch records of it. The desktop passes its window events to the watch, the watch
 * writes JSON lines to a log file, and the tests read that file back to compare states, box and
 * opacity. The taskbar has to be placed before the showing starts, as the popup takes its corner
 * from it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "PopupWatch.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Window.h"
#include "platform/imaging/Codec.h"
#include "popup/CPopup.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The watch on a simulated 1920x1080 desktop with a real popup of 300x100
// and an event log in a file.
class PopupWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_ = &desktop::Reset();
    log_.reset(std::fopen(logPath_.c_str(), "w"));
    ASSERT_TRUE(log_);
    desktop::CreateParams params;
    params.className = "MJFrame";
    notify_ = desktop::CreateWindowEx(params);
  }
  void TearDown() override {
    popup_.reset();
    desktop::Reset();
  }

  // Shows the popup once at its taskbar corner and lets it go again.
  void ShowOnce(std::string framesDir, bool blend) {
    tbhost::EventLog events(log_.get(), tbhost::EventLog::Form::JsonLines);
    tbhost::PopupWatch watch(events, std::move(framesDir));
    // The callback refers to a local, and popup_ lives on after this method, so the handler is
    // cleared before the watch goes out of scope.
    sim_->OnWindowEvent([&watch](const desktop::WindowEvent& e) { watch.OnWindowEvent(e); });
    popup_ = std::make_unique<tb::CPopup>(true, true);
    ASSERT_TRUE(popup_->Create(notify_));
    tb::CMyPicture picture;
    ASSERT_TRUE(picture.CreateBlank(300, 100));
    popup_->SetImage(picture, std::nullopt, gfx::NoColour);
    popup_->SetTimeToShow(200);
    popup_->SetTimeToStay(1000);
    popup_->SetTimeToHide(200);
    popup_->SetBlend(blend);
    popup_->SetTransparency(200);
    popup_->SetPosition("SystemTray");
    popup_->Place();
    // 100 ms is halfway through the 200 ms show; the 5000 ms after it reach well past the 200 +
    // 1000 + 200 = 1400 ms of the whole showing.
    desktop::RunFor(100);
    EXPECT_FALSE(watch.Hidden());
    desktop::RunFor(5000);
    EXPECT_TRUE(watch.Hidden());
    sim_->OnWindowEvent(nullptr);
    frames_ = watch.FramesWritten();
  }

  std::vector<nlohmann::json> Events() const {
    // The log is still open and may hold data in its buffer, while the file is read by its path
    // below.
    std::fflush(log_.get());
    std::vector<nlohmann::json> events;
    std::istringstream in(testsupport::ReadFile(logPath_));
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }

  testsupport::TempDir dir_;
  fs::path logPath_ = dir_.Path() / "events.jsonl";
  std::unique_ptr<std::FILE, FileCloser> log_;
  desktop::SimBackend* sim_ = nullptr;
  desktop::HWND notify_{};
  std::unique_ptr<tb::CPopup> popup_;
  int frames_ = 0;
};

TEST_F(PopupWatchTest, EachStateOfAShowingIsAnEventAtTheTaskbarsCorner) {
  struct Case {
    desktop::ScreenEdge edge;
    int x, y;
    const char* animation;
    int anchor;
  };
  // With a 40 pixel taskbar at the bottom, x is 1920 - 300 = 1620 and y is 1080 - 40 - 100 = 940;
  // with it at the right, x is 1920 - 40 - 300 = 1580 and y is 1080 - 100 = 980.
  const Case cases[] = {
      {desktop::ScreenEdge::Bottom, 1620, 940, "FromBottom", 3},
      {desktop::ScreenEdge::Top, 1620, 40, "FromTop", 0},
      {desktop::ScreenEdge::Left, 40, 980, "FromLeft", 1},
      {desktop::ScreenEdge::Right, 1580, 980, "FromRight", 2},
  };
  for (const Case& c : cases) {
    // GoogleTest has already called SetUp once; calling the pair by hand gives each edge a new
    // desktop and, as the file is opened with "w", an empty log.
    SetUp();
    sim_->PlaceTaskbar(c.edge, 40);
    ShowOnce("", false);
    std::vector<std::string> states;
    for (const auto& e : Events()) {
      ASSERT_EQ(e["event"], "popup") << e;
      states.push_back(e["state"]);
      EXPECT_EQ(e["x"], c.x) << e;
      EXPECT_EQ(e["y"], c.y) << e;
      EXPECT_EQ(e["w"], 300);
      EXPECT_EQ(e["h"], 100);
      EXPECT_EQ(e["animation"], c.animation);
      EXPECT_EQ(e["anchor"], c.anchor);
      EXPECT_EQ(e["opacity"], 200);
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Showing", "Shown", "Hiding", "Hidden"})) << c.animation;
    EXPECT_EQ(frames_, 0);
    TearDown();
  }
}

TEST_F(PopupWatchTest, FramesAtEachStateAndTheMiddleOfTheShowOnly) {
  sim_->PlaceTaskbar(desktop::ScreenEdge::Bottom, 40);
  const fs::path frames = dir_.Path() / "frames";
  fs::create_directories(frames);
  ShowOnce(frames.string(), true);
  std::vector<std::string> kinds;
  std::vector<std::string> files;
  for (const auto& e : Events()) {
    kinds.push_back(e["event"]);
    if (e["event"] == "frame") files.push_back(e["file"]);
    if (e["event"] == "popup") {
      EXPECT_EQ(e["opacity"], 255) << "a blend shows at full opacity";
    }
  }
  // Each of the four states is followed by its frame, and the second frame in a row is the one
  // from the middle of the show: 4 + 1 = 5 frames.
  EXPECT_EQ(kinds, (std::vector<std::string>{"popup", "frame", "frame", "popup", "frame", "popup", "frame",
                                             "popup", "frame"}));
  ASSERT_EQ(frames_, 5);
  for (const std::string& file : files) {
    const imaging::Image frame = imaging::Load(file);
    ASSERT_TRUE(frame.IsValid()) << file;
    EXPECT_EQ(frame.Width(), 1920);
    EXPECT_EQ(frame.Height(), 1080);
  }
  EXPECT_EQ(files.front(), (frames / "frame-0001.png").string());
}

}  // namespace
