// Feeds arbitrary templates to the token expander, with a substitute host
// behind it. The input is split at its first NUL byte: the part before is the
// template, the part after becomes the current track's Custom1 and Notes, so
// that values holding token texts, escapes and angle brackets are expanded
// too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/HostAccess.h"
#include "host/HostState.h"
#include "hostsim/Host.h"
#include "platform/desktop/Desktop.h"
#include "tokens/ApplicationTokens.h"
#include "tokens/ExpandTokens.h"
#include "tokens/FieldNameSet.h"

namespace {

hostsim::Library ThreeTracks() {
  hostsim::Library library;
  library.fieldNames = {"Artist", "Name", "Album", "Composer"};
  library.state = 2;
  library.positionMs = 61'000;
  library.playlistPosition = 1;
  for (int n = 1; n <= 3; ++n) {
    hostsim::Track t;
    t.filename = "/music/" + std::to_string(n) + ".mp3";
    t.artist = "Artist <Name>";
    t.name = "Title \\x41";
    t.duration = 100 * n;
    t.rating = n;
    t.fields = {{"Composer", "C<Album>"}};
    library.tracks.push_back(t);
  }
  return library;
}

struct Session {
  Session() : sim(desktop::Reset()) {
    tb::HostState::Reset();
    tb::FieldNameSet::Reset();
    host = std::make_unique<hostsim::Host>(ThreeTracks());
    tb::AttachHost(tb::HostAutomation::Query(host->Root().Get()));
  }
  desktop::SimBackend& sim;
  std::unique_ptr<hostsim::Host> host;
  tb::ApplicationTokens applicationTokens = tb::MakeApplicationTokens({12, 0, 1, "12.0.1"});
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Session session;
  // An unknown field name shows a message box, which the simulated desktop
  // records: forget them, or the records of a long run fill the memory.
  session.sim.ClearMessageBoxes();
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::size_t split = input.find('\0');
  const std::string_view templ = input.substr(0, split);
  const std::string value(split == std::string_view::npos ? std::string_view{} : input.substr(split + 1));
  hostsim::Track& current = session.host->GetLibrary().tracks[1];
  current.custom1 = value;
  current.notes = value;
  const tb::CMJTracks tracks = tb::CurrentTracks();
  std::string output;
  tb::ExpandTokens(tracks, templ, session.applicationTokens, output, tb::Playback());
  return 0;
}
