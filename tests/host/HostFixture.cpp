/*
 * Builds the three-track library and wraps each test in a clean desktop and host state. The
 * desktop is replaced before the host state is reset, and the destructor resets that state again
 * so that no attached host outlives the test.
 */
#include "HostFixture.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/MessageBox.h"

namespace hosttest {

hostsim::Library ThreeTracks() {
  hostsim::Library library;
  library.versionMajor = 12;
  library.versionMinor = 3;
  library.versionBuild = 456;
  library.versionText = "12.3.456 beta";
  library.fieldNames = {"Artist", "Album", "Composer"};
  for (const char* name : {"One", "Two", "Three"}) {
    hostsim::Track track;
    track.name = name;
    track.filename = std::string("/music/") + name + ".mp3";
    track.album = std::string("Album ") + name;
    track.lastPlayed = std::string("Last ") + name;
    track.duration = 200;
    library.tracks.push_back(track);
  }
  // Positions count from zero, so 1 makes "Two" the current track.
  library.playlistPosition = 1;
  return library;
}

HostFixture::HostFixture() : desktop_(&desktop::Reset()) { tb::HostState::Reset(); }

HostFixture::~HostFixture() { tb::HostState::Reset(); }

void HostFixture::Attach() { tb::AttachHost(tb::HostAutomation::Query(host_.Root().Get())); }

std::vector<std::string> HostFixture::StopBoxes() const {
  std::vector<std::string> texts;
  for (const auto& box : desktop_->MessageBoxes()) {
    // These checks do not stop the loop, so a wrong title or icon is reported and the texts are
    // still returned for comparison.
    EXPECT_EQ(box.title, "Tune Beacon");
    EXPECT_EQ(box.type, desktop::MB_ICONHAND | desktop::MB_OK);
    texts.push_back(box.text);
  }
  return texts;
}

}  // namespace hosttest
