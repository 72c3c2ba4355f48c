/*
 * Puts two kinds of host behind one interface. Library owns a simulated host and lets a
 * PlayerTimer drive it on the desktop's clock; Bus owns an MPRIS host whose state reports tracks
 * as its descriptor is processed. In both, Start writes the track already playing and then
 * installs an observer for later ones, and Finish takes that observer away. The observers hold the
 * event log by reference, so the log must live until Finish.
 */
#include "MusicSource.h"

#include <utility>

#include "MediaCommands.h"
#include "PlayerTimer.h"
#include "hostsim/Host.h"
#include "mprishost/Host.h"
#include "platform/desktop/Clock.h"

namespace tbhost {
namespace {

std::int64_t EventTime() { return static_cast<std::int64_t>(desktop::Now()); }

void WriteTrack(EventLog& events, std::int64_t at, std::int32_t index, const hostsim::Track& track) {
  events.Write(at, "track",
               {{"index", std::int64_t{index}}, {"file", track.filename}, {"name", track.name}, {"artist", track.artist}});
}

class Library final : public MusicSource {
 public:
  explicit Library(hostsim::Library music) : host_(std::move(music)) {}

  com::ComPtr<com::IDispatch> Root() const override { return host_.Root(); }

  bool AppCommand(desktop::UINT command) override { return AnswerAppCommand(host_, command); }

  void Start(desktop::HWND frame, EventLog& events) override {
    const hostsim::Library& music = host_.GetLibrary();
    // The track playing when the host starts counts as started then.
    if (music.state == 2 && music.playlistPosition >= 0 &&
        static_cast<size_t>(music.playlistPosition) < music.tracks.size()) {
      WriteTrack(events, EventTime(), music.playlistPosition, music.tracks[static_cast<size_t>(music.playlistPosition)]);
    }
    // Created after the first track event is written, so that event comes ahead of the ones the
    // timer reports. A later track is stamped with the start time the host gives, not with the
    // time of the callback, which may run later.
    player_ = std::make_unique<PlayerTimer>(host_, frame, [this, &events](const hostsim::TrackStart& start) {
      WriteTrack(events, start.atMs, start.index, host_.GetLibrary().tracks.at(static_cast<size_t>(start.index)));
    });
  }

  // Needs the timer that Start creates, so it may be called only between Start and Finish.
  bool Playing() override { return player_->Playing(); }

  void OnCommand(std::function<void(const hostsim::HostCommand&)> observer) override {
    host_.OnCommand(std::move(observer));
  }

  // Destroying the timer object kills the window's timer and detaches the observer, so the frame
  // window must still exist here.
  void Finish() override { player_.reset(); }

 private:
  hostsim::Host host_;
  // Declared after host_ so that it is destroyed first: its destructor still calls the host.
  std::unique_ptr<PlayerTimer> player_;
};

class Bus final : public MusicSource {
 public:
  explicit Bus(mprishost::Options options) : host_(std::move(options)) {}

  com::ComPtr<com::IDispatch> Root() const override { return host_.Root(); }

  bool AppCommand(desktop::UINT) override { return false; }

  // The window is not used, since no desktop timer drives this player.
  void Start(desktop::HWND, EventLog& events) override {
    mprishost::MprisState& state = host_.State();
    const hostsim::Library& music = state.Music();
    // There may be no current track, for instance while no player has been found.
    if (const hostsim::Track* track = state.CurrentTrack(); track != nullptr && music.state == 2) {
      WriteTrack(events, EventTime(), music.playlistPosition, *track);
    }
    state.OnTrackStart([&events](std::int32_t index, const hostsim::Track& track) {
      WriteTrack(events, EventTime(), index, track);
    });
  }

  bool Playing() override { return true; }

  void OnCommand(std::function<void(const hostsim::HostCommand&)> observer) override {
    host_.State().OnCommand(std::move(observer));
  }

  OutsideWait Outside() override {
    OutsideWait wait;
    wait.descriptor = host_.State().Descriptor();
    // The callback holds this, so the source must outlive the waits that use it. The interrupted
    // callback is left unset here.
    wait.ready = [this] { host_.State().Process(); };
    return wait;
  }

  void Finish() override { host_.State().OnTrackStart(nullptr); }

  const std::string& PlayerName() const { return host_.State().PlayerName(); }

 private:
  mprishost::Host host_;
};

}  // namespace

std::unique_ptr<MusicSource> LibrarySource(hostsim::Library music) { return std::make_unique<Library>(std::move(music)); }

std::unique_ptr<MusicSource> BusSource(const std::string& player, Output& out) {
  mprishost::Options options;
  options.player = player;
  auto source = std::make_unique<Bus>(std::move(options));
  // An empty name means that no player was found yet; this is no failure, and the source is
  // returned all the same.
  if (source->PlayerName().empty()) {
    out.Step("no MPRIS player%s%s on the session bus yet: waiting for one", player.empty() ? "" : " named ",
             player.c_str());
  } else {
    out.Step("MPRIS player %s", source->PlayerName().c_str());
  }
  return source;
}

}  // namespace tbhost
