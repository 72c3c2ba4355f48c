#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/HostAccess.h"
#include "host/HostState.h"
#include "hostsim/Host.h"
#include "platform/desktop/Desktop.h"
#include "publishing/MediaPlayer.h"
#include "publishing/Messenger.h"
#include "publishing/TrackLog.h"
#include "settings/Settings.h"
#include "support/ScopedRegistry.h"
#include "support/TempDir.h"
#include "tokens/ApplicationTokens.h"

// A substitute host attached as the plug-in's host, playing one of three
// tracks, on a fresh simulated desktop, with a registry store and a folder
// of the test's own; logging is on and every publisher starts with nothing
// remembered.
class TrackFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_ = &desktop::Reset();
    tb::ResetSettings();
    tb::ResetApplicationTokens();
    tb::ResetMessenger();
    tb::ResetMediaPlayer();
    tb::ResetTrackLog();
    tb::HostState::Reset();
    auto& music = host_.GetLibrary();
    music.state = 2;
    const char* names[][3] = {{"A", "N", "B"}, {"Artist 2", "Name 2", "Album 2"}, {"Artist 3", "Name 3", "Album 3"}};
    for (int i = 0; i < 3; ++i) {
      hostsim::Track t;
      t.filename = "/music/track" + std::to_string(i + 1) + ".mp3";
      t.artist = names[i][0];
      t.name = names[i][1];
      t.album = names[i][2];
      t.duration = 200;
      music.tracks.push_back(t);
    }
    tb::AttachHost(tb::HostAutomation::Query(host_.Root().Get()));
    tb::TheSettings().EnableLogging = true;
  }

  void TearDown() override {
    tb::DetachHost();
    tb::HostState::Reset();
    tb::ResetTrackLog();
    desktop::Reset();
  }

  void Play(int index) { host_.GetLibrary().playlistPosition = index; }

  static tb::CMJTracks Tracks() { return tb::CurrentTracks(); }

  desktop::SimBackend* sim_ = nullptr;
  hostsim::Host host_;
  testsupport::ScopedRegistry registry_;
  testsupport::TempDir dir_;
};
