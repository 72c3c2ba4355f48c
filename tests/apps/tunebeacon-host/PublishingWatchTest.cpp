/*
 * Checks how media commands and messenger texts are decoded, and what a watch logs when a track is
 * published through the desktop. The fixture sets up a simulated desktop and a JSON lines log;
 * each of its tests creates a watch on them, plays the publishing program through desktop and
 * registry calls, then reads the log back. Stored values and the played-tracks file are looked at
 * periodically, so changes to them need simulated time to pass before they are reported.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "MediaCommands.h"
#include "PublishingWatch.h"
#include "hostsim/Host.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/CopyData.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Keyboard.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Shell.h"
#include "platform/desktop/ShellHook.h"
#include "platform/desktop/Window.h"
#include "platform/registry/Key.h"
#include "platform/registry/Registry.h"
#include "support/ScopedRegistry.h"
#include "support/TempDir.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

TEST(MediaCommands, NamesAndNumbersAndWhatTheWindowDoesWithThem) {
  // The match is exact: "Next" and "1x" give no value. Numbers end at 4095 as the command shares
  // the high word of lParam with four device bits, which leaves twelve: 2^12 - 1 = 4095.
  const struct {
    const char* word;
    std::optional<desktop::UINT> command;
  } words[] = {{"next", 11}, {"previous", 12}, {"stop", 13}, {"playpause", 14}, {"8", 8},
               {"4095", 4095}, {"4096", std::nullopt}, {"Next", std::nullopt}, {"", std::nullopt}, {"1x", std::nullopt}};
  for (const auto& w : words) EXPECT_EQ(tbhost::ParseAppCommand(w.word), w.command) << w.word;
  // 14 is 0x0E, moved up 16 bits into the high word.
  EXPECT_EQ(tbhost::AppCommandLParam(14), 0x000E0000);

  hostsim::Library music;
  music.state = 2;
  for (int i = 0; i < 3; ++i) music.tracks.push_back(hostsim::Track{});
  hostsim::Host host(music);
  const auto& library = host.GetLibrary();
  // Each step starts from what the last one left: the position goes to 1 and back to 0, then the
  // state from 2 to 1, 2 and 0.
  EXPECT_TRUE(tbhost::AnswerAppCommand(host, 11));
  EXPECT_EQ(library.playlistPosition, 1);
  EXPECT_TRUE(tbhost::AnswerAppCommand(host, 12));
  EXPECT_EQ(library.playlistPosition, 0);
  EXPECT_TRUE(tbhost::AnswerAppCommand(host, 14));
  EXPECT_EQ(library.state, 1);
  EXPECT_TRUE(tbhost::AnswerAppCommand(host, 14));
  EXPECT_EQ(library.state, 2);
  EXPECT_TRUE(tbhost::AnswerAppCommand(host, 13));
  EXPECT_EQ(library.state, 0);
  // The parser accepts 8 as a number, but the host has no answer to it and says so.
  EXPECT_FALSE(tbhost::AnswerAppCommand(host, 8));
}

TEST(MessengerFields, TheTextSplitsAtItsSeparators) {
  // The separator is the two characters backslash and 0, not a NUL. The one in front adds no empty
  // field, while the pair at the end gives two.
  EXPECT_EQ(tbhost::MessengerFields("\\0Music\\01\\0N - B\\0A\\0N\\0B\\0\\0"),
            (std::vector<std::string>{"Music", "1", "N - B", "A", "N", "B", "", ""}));
  EXPECT_EQ(tbhost::MessengerFields("\\0Music\\00\\0\\0"), (std::vector<std::string>{"Music", "0", "", ""}));
}

// The watch on a fresh simulated desktop, writing JSON lines to a file.
class PublishingWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_ = &desktop::Reset();
    log_.reset(std::fopen(logPath_.c_str(), "w"));
    ASSERT_TRUE(log_);
    // The log writes through the raw FILE pointer, so it is made anew whenever log_ is, and its
    // member is declared after log_ to be destroyed first.
    events_ = std::make_unique<tbhost::EventLog>(log_.get(), tbhost::EventLog::Form::JsonLines);
  }
  void TearDown() override { desktop::Reset(); }

  std::vector<nlohmann::json> Events() {
    std::fflush(log_.get());
    std::vector<nlohmann::json> events;
    std::istringstream in(testsupport::ReadFile(logPath_));
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }

  testsupport::TempDir dir_;
  std::string logPath_ = (dir_.Path() / "events.jsonl").string();
  std::unique_ptr<std::FILE, FileCloser> log_;
  std::unique_ptr<tbhost::EventLog> events_;
  desktop::SimBackend* sim_ = nullptr;
};

TEST_F(PublishingWatchTest, EveryMessengerWindowReportsItsTextAndTheRestIsReportedAsItHappens) {
  tbhost::PublishingWatch watch(*events_, *sim_, 2, "", false);
  const std::u16string wire = u"\\0Music\\01\\0N\\0A\u00E9\\0N\\0B\\0\\0";
  // The size is in bytes and includes the terminator: 27 UTF-16 units give 27 * 2 + 2 = 56.
  const desktop::COPYDATASTRUCT data{0x547, static_cast<std::uint32_t>(wire.size() * 2 + 2), wire.c_str()};
  // Passing the last handle found continues the search behind it, and kNoWindow ends the loop once
  // no window of the class is left.
  for (desktop::HWND w = desktop::FindWindowEx(desktop::kNoWindow, "MsnMsgrUIManager", std::nullopt);
       w != desktop::kNoWindow; w = desktop::FindWindowEx(w, "MsnMsgrUIManager", std::nullopt)) {
    // SendMessage returns after the window has handled the message, so a pointer to a local is
    // enough.
    desktop::SendMessage(w, desktop::WM_COPYDATA, 0, reinterpret_cast<desktop::LPARAM>(&data));
  }
  ASSERT_TRUE(desktop::OpenClipboard(desktop::kNoWindow));
  desktop::SetClipboardData(desktop::kClipboardText, "Artist - Name");
  desktop::CloseClipboard();
  const desktop::KeyEvent keys[] = {{desktop::VK_CONTROL, 0, false}};
  desktop::SendInput(keys);
  desktop::ShellOpen("", "/usr/bin/true", {"a b", "-c"}, desktop::SW_HIDE);

  const auto events = Events();
  ASSERT_EQ(events.size(), 5U);
  std::vector<int> windows;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(events[i]["event"], "messenger");
    windows.push_back(events[i]["window"]);
    EXPECT_EQ(events[i]["identifier"], 0x547);
    EXPECT_EQ(events[i]["bytes"], wire.size() * 2 + 2);
    EXPECT_EQ(events[i]["kind"], "Music");
    EXPECT_EQ(events[i]["playing"], "1");
    EXPECT_EQ(events[i]["display"], "N");
    // The first three fields have keys of their own and the rest land here, with U+00E9 turned
    // into the UTF-8 bytes C3 A9.
    EXPECT_EQ(events[i]["values"], nlohmann::json::array({"A\xC3\xA9", "N", "B", "", ""}));
  }
  // The test does not depend on the order in which the search met the windows.
  std::sort(windows.begin(), windows.end());
  EXPECT_EQ(windows, (std::vector<int>{1, 2}));
  EXPECT_EQ(events[2]["event"], "clipboard");
  EXPECT_EQ(events[2]["text"], "Artist - Name");
  EXPECT_EQ(events[3]["event"], "keys");
  EXPECT_EQ(events[3]["key"], 17);
  EXPECT_EQ(events[3]["state"], "down");
  EXPECT_EQ(events[4]["event"], "spawn");
  EXPECT_EQ(events[4]["program"], "/usr/bin/true");
  EXPECT_EQ(events[4]["arguments"], nlohmann::json::array({"a b", "-c"}));
  EXPECT_EQ(events[4]["shown"], "hidden");
  EXPECT_EQ(events[4]["started"], "yes");
  EXPECT_EQ(events[2]["formats"], nlohmann::json::array({"text"}));
}

TEST_F(PublishingWatchTest, AnAppCommandSaysWhetherTheHostWindowGotIt) {
  tbhost::PublishingWatch watch(*events_, *sim_, 0, "", false);
  desktop::CreateParams frame;
  frame.className = "MJFrame";
  // The test leaves this window open when the watch goes out of scope, so the reference is used
  // for this one message only.
  frame.proc = [&watch](desktop::HWND, desktop::UINT message, desktop::WPARAM, desktop::LPARAM) {
    if (message == desktop::WM_APPCOMMAND) watch.AppCommandReceived();
    return desktop::LRESULT{0};
  };
  const desktop::HWND host = desktop::CreateWindowEx(frame);
  // Plays the part of a program that takes commands from a shell hook: it posts 11 to the host
  // window and drops 8, so only the first event is forwarded.
  desktop::SetWindowsHookEx(desktop::WH_SHELL, [host](int, desktop::WPARAM w, desktop::LPARAM l) {
    if (desktop::GetAppCommandLParam(l) == 11) desktop::PostMessage(host, desktop::WM_APPCOMMAND, w, l);
    return desktop::LRESULT{0};
  });
  sim_->InjectShellEvent(desktop::HSHELL_APPCOMMAND, 0, tbhost::AppCommandLParam(11));
  sim_->InjectShellEvent(desktop::HSHELL_APPCOMMAND, 0, tbhost::AppCommandLParam(8));
  const auto events = Events();
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0]["command"], 11);
  EXPECT_EQ(events[0]["forwarded"], "yes");
  EXPECT_EQ(events[0]["passed_on"], "no");
  EXPECT_EQ(events[1]["command"], 8);
  EXPECT_EQ(events[1]["forwarded"], "no");
}

TEST_F(PublishingWatchTest, StoreValuesAndTheLogAreReportedWhenTheyChange) {
  // Declared before the watch, so the store is in place for as long as the watch exists.
  testsupport::ScopedRegistry store;
  const std::string logFile = (dir_.Path() / "played.txt").string();
  tbhost::PublishingWatch watch(*events_, *sim_, 0, logFile, true);
  registry::Key key;
  ASSERT_EQ(registry::RegCreateKeyEx(registry::HKEY_CURRENT_USER, "Software\\Microsoft\\MediaPlayer\\CurrentMetadata",
                                     registry::KEY_WRITE, key.Put()),
            0);
  registry::RegSetString(key.Get(), "Title", "N");
  dir_.Write("played.txt", "E2\nE1\n");
  desktop::RunFor(tbhost::kPublishingCheckMs);
  // Nothing changes before this second check; a repeated report would push the count below past 3.
  desktop::RunFor(tbhost::kPublishingCheckMs);
  registry::RegDeleteValue(key.Get(), "Title");
  desktop::RunFor(tbhost::kPublishingCheckMs);
  const auto events = Events();
  ASSERT_EQ(events.size(), 3U);
  EXPECT_EQ(events[0]["event"], "registry");
  EXPECT_EQ(events[0]["value"], "Title");
  EXPECT_EQ(events[0]["change"], "written");
  EXPECT_EQ(events[0]["text"], "N");
  EXPECT_EQ(events[1]["event"], "log");
  EXPECT_EQ(events[1]["lines"], 2);
  EXPECT_EQ(events[1]["first"], "E2");
  EXPECT_EQ(events[2]["change"], "deleted");
}

}  // namespace
