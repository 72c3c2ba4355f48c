#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostsim/Model.h"
#include "mprishost/ArtCache.h"
#include "mprishost/Metadata.h"

struct sd_bus;
struct sd_bus_message;
struct sd_bus_slot;

// The MPRIS host's model (hostsim/Model.h): one media player on the D-Bus
// session bus, seen through the host's automation objects.
//
// Choosing the player: the one the options name ("vlc" takes
// org.mpris.MediaPlayer2.vlc and its instances, org.mpris.MediaPlayer2.vlc.*),
// else the one playing now, else the first by name. When it leaves the bus
// another one present is taken, else the next one to appear; with none the
// player reports "stopped" and an empty playlist.
//
// Threads and waiting: everything runs on the host's UI thread. The model
// never waits for the bus except in a call that has the options' time-out
// (250 ms): reading what a newly chosen player holds, and the playing
// position, which players do not signal. Everything else comes from the
// player's signals, which Process() handles (Sync does too) as Descriptor()
// shows them. Commands are sent without waiting for an answer. A player
// that lets a call time out is taken as hanging: until it answers again,
// the model reports its last known values (the position moving on from the
// last one read while it plays) without asking it.
//
// Errors: the constructor raises std::runtime_error when the bus cannot be
// reached; afterwards nothing a player does (leaving, hanging, sending data
// of the wrong shape) is an error.
namespace mprishost {

struct Options {
  // The player's name after org.mpris.MediaPlayer2.; empty: any.
  std::string player;
  // The bus to use; empty: the session bus of the environment.
  std::string busAddress;
  // The folder of fetched pictures; empty: DefaultArtFolder().
  std::filesystem::path artFolder;
  // The longest a call to a player may take.
  std::chrono::milliseconds timeout{250};
  // How long a new track waits for its picture from the web before it is
  // shown without one.
  std::chrono::milliseconds artWait{1000};
};

class MprisState final : public hostsim::Model {
 public:
  explicit MprisState(Options options);
  ~MprisState() override;
  MprisState(const MprisState&) = delete;
  MprisState& operator=(const MprisState&) = delete;

  const hostsim::Library& Music() const override { return music_; }
  void Sync() override { Process(); }
  // Asks the player (one round trip at most), or its last known position
  // when it hangs.
  std::int64_t PositionMs() override;

  // Play, Pause, Stop, Next and Previous call the player's methods; Seek
  // calls SetPosition on the current track id (Seek by the difference when
  // the track has none); SetVolume sets Volume (0 to 1); the player has no
  // mute, so SetMute sets the volume to 0 and back. A rating is kept for
  // the track in this host's memory (MPRIS players take none), 0 to 5,
  // else E_INVALIDARG. SetPlaylistPosition asks for the track by its id
  // (GoTo) when the player has a track list, else for the next or previous
  // one; other positions raise E_INVALIDARG.
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Next() override;
  void Previous() override;
  void Seek(std::int32_t seconds) override;
  void SetVolume(std::int32_t volume) override;
  void SetMute(bool mute) override;
  void SetRating(std::int32_t index, std::int32_t rating) override;
  void SetPlaylistPosition(std::int32_t position) override;

  // Readable while the bus or the picture fetcher has something for
  // Process.
  int Descriptor() const { return epollFd_; }
  // Handles whatever has arrived, without waiting.
  void Process();

  // The chosen player's bus name; empty while there is none.
  const std::string& PlayerName() const { return player_.name; }
  // How many calls so far waited for an answer from the bus.
  std::int64_t RoundTrips() const { return roundTrips_; }
  // Whether the chosen player let a call time out and has not answered since.
  bool Hanging() const { return player_.hanging; }

  // Called with the playlist index and the track each time a track starts
  // to play, as this host sees it.
  void OnTrackStart(std::function<void(std::int32_t, const hostsim::Track&)> observer) {
    trackObserver_ = std::move(observer);
  }

  // The signal handlers' entry points (sd-bus callbacks).
  void OnNameOwnerChanged(sd_bus_message* message);
  void OnPropertiesChanged(sd_bus_message* message);
  void OnSeeked(sd_bus_message* message);
  void OnPing(sd_bus_message* reply);

 private:
  struct Player {
    std::string name;
    std::string owner;
    bool hasTrackList = false;
    bool hanging = false;
    std::string status;
    double volume = 0;
    MetaMap metadata;
    // The track list's ids and their metadata, when the player has one.
    std::vector<std::string> trackIds;
    std::vector<MetaMap> trackMetadata;
    std::int64_t positionUs = 0;
    std::chrono::steady_clock::time_point positionAt{};
  };

  using Reply = std::unique_ptr<sd_bus_message, sd_bus_message* (*)(sd_bus_message*)>;

  // A method call with the time-out; null when it failed or timed out (a
  // time-out marks the player hanging when the call went to it).
  Reply Call(const std::string& destination, const char* path, const char* interface, const char* member,
             const std::function<int(sd_bus_message*)>& append = {});
  // A method call sent without waiting for its answer.
  void Send(const char* interface, const char* member, const std::function<int(sd_bus_message*)>& append = {});
  void SetHanging();

  std::vector<std::string> PlayerNames();
  bool Wanted(const std::string& name) const;
  void Choose();
  void Attach(const std::string& name);
  void Detach();
  void ReadPlayer();
  void ReadTrackList();
  void ApplyPlayerProperties(sd_bus_message* message, std::vector<std::string>* invalidated);

  std::int64_t KnownPositionUs() const;
  void SendVolume(std::int32_t volume);
  // Builds the music from what the player said, and reports a track that
  // starts.
  void Publish();
  hostsim::Track TrackFor(const MetaMap& metadata, ArtCache::Status& art);
  std::string RatingKey(const MetaMap& metadata) const;
  void UpdateDescriptor();

  Options options_;
  sd_bus* bus_ = nullptr;
  std::vector<sd_bus_slot*> slots_;
  int epollFd_ = -1;
  ArtCache art_;
  Player player_;
  hostsim::Library music_;
  // The ratings given through this host, by track (see RatingKey), and the
  // key and track-list id of each published track.
  std::map<std::string, std::int32_t> ratings_;
  std::vector<std::string> ratingKeys_;
  std::vector<std::string> trackIds_;
  std::optional<std::int32_t> volumeBeforeMute_;
  // The track published last, and whether it was reported as playing.
  std::string publishedKey_;
  bool publishedPlaying_ = false;
  // Since when a new track has waited for its picture.
  std::optional<std::chrono::steady_clock::time_point> heldSince_;
  std::function<void(std::int32_t, const hostsim::Track&)> trackObserver_;
  std::int64_t roundTrips_ = 0;
};

}  // namespace mprishost
