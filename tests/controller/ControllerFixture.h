/*
 * Gives each test a fresh simulated desktop, a plug-in whose process-wide state has been reset, a
 * control window inside a host window, and a host library of three tracks. GoogleTest runs SetUp
 * before each test body and TearDown after it; a derived fixture that overrides SetUp calls this
 * one first. A test then writes settings into its own home, starts the plug-in or loads the
 * settings, and reads the outcome back from the desktop, the host or the plug-in's state.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controller/ControllerState.h"
#include "controller/FeatureLoaders.h"
#include "controller/Monitor.h"
#include "host/HostAccess.h"
#include "host/HostState.h"
#include "hostsim/Host.h"
#include "hotkeys/HotkeyTable.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Window.h"
#include "plugin/PluginState.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SkinChoice.h"
#include "shell/ControlWindow.h"
#include "shell/ControllerActions.h"
#include "support/IsolatedHome.h"
#include "tokens/ApplicationTokens.h"

// A plug-in on a fresh simulated desktop with a control window, a substitute
// host playing a small library, and a home of its own for the settings.
class ControllerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The desktop has to be renewed first, because MakeControlWindow creates its windows on it.
    sim_ = &desktop::Reset();
    ResetPlugin();
    MakeControlWindow();
    auto& music = host_.GetLibrary();
    music.state = 2;
    // Names count from 1 but positions from 0: playlist position 1 is "Track 2" in
    // /music/track2.mp3.
    for (int i = 1; i <= 3; ++i) {
      hostsim::Track t;
      t.filename = "/music/track" + std::to_string(i) + ".mp3";
      t.name = "Track " + std::to_string(i);
      t.artist = "Artist";
      t.duration = 200;
      music.tracks.push_back(t);
    }
  }

  void TearDown() override {
    // Destroying the window here, and not with the members, puts it before the reset of the state.
    controlWindow_.reset();
    ResetPlugin();
  }

  // The plug-in's control window with its real message table, in a host
  // window, answering through the controller.
  void MakeControlWindow() {
    desktop::CreateParams frame;
    frame.className = "MJFrame";
    hostWindow_ = desktop::CreateWindowEx(frame);
    controlWindow_ = std::make_unique<tb::ControlWindow>(actions_);
    controlWindow_->Create(hostWindow_, {0, 0, 400, 40});
    // Set together with the window, so that a test which calls ResetPlugin and then this method
    // again gets the folder back.
    tb::Plugin().moduleFolder = TB_BUILD_LIBRARY_DIR "/";
  }

  static void ResetPlugin() {
    tb::ClearHotkeys();
    tb::PluginState::Reset();
    tb::ControllerState::Reset();
    tb::HostState::Reset();
    tb::ResetSettings();
    tb::ResetSettingsFile();
    tb::ClearSkinLists();
    tb::ProfileCache::Reset();
    tb::FeatureLoaders::Reset();
    tb::ResetApplicationTokens();
  }

  void WriteSettings(const std::string& content) const {
    const auto path = home_.ConfigHome() + "/Tunebeacon/Settings.INI";
    // An output stream creates the file but not its folders. The temporary stream closes at the
    // end of its statement, so the content is on disk before the plug-in reads it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << content;
  }

  static std::vector<unsigned> RegisteredKeys() {
    std::vector<unsigned> keys;
    for (const auto& h : desktop::Desktop::Instance().HotKeys().All()) keys.push_back(h.virtualKey);
    return keys;
  }

  static bool PollTimerSet() {
    return desktop::Desktop::Instance().Timers().Exists(tb::Plugin().controlWindow, tb::kPollTimerId);
  }

  tb::HostAutomation Automation() const { return tb::HostAutomation::Query(host_.Root().Get()); }

  // Members are destroyed in reverse order: actions_ is declared before controlWindow_, which is
  // built on it, and home_ goes last.
  testsupport::IsolatedHome home_;
  desktop::SimBackend* sim_ = nullptr;
  hostsim::Host host_;
  tb::ControllerActions actions_;
  desktop::HWND hostWindow_ = desktop::kNoWindow;
  std::unique_ptr<tb::ControlWindow> controlWindow_;
};
