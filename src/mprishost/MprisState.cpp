/*
 * Keeps a snapshot of one media player in player_ and turns it into the host's library, music_,
 * which is what callers read. Data comes in through sd-bus: the Read helpers decode replies and
 * signals into MetaValue and MetaMap, ApplyPlayerProperties stores them in player_, and Publish
 * rebuilds music_ from that. Choose, Attach and Detach decide which player the snapshot belongs
 * to. Commands go the other way through Send, and some also change the snapshot at once, ahead of
 * the player's own signal. After a change to player_ that music_ should show, Publish has to run;
 * the playing position is worked out on request instead.
 */
#include "mprishost/MprisState.h"

#include <poll.h>
#include <sys/epoll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/com/ComError.h"

namespace mprishost {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kPrefix = "org.mpris.MediaPlayer2.";
constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
constexpr const char* kTrackListInterface = "org.mpris.MediaPlayer2.TrackList";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
// A flood of signals is handled over several turns of the loop.
constexpr int kMostMessagesPerProcess = 256;

// T must have exactly the width of the D-Bus type, because sd-bus writes the value straight
// through the pointer. A failed read gives monostate.
template <class T>
MetaValue ReadNumber(sd_bus_message* m, char type) {
  T value{};
  if (sd_bus_message_read_basic(m, type, &value) < 0) return {};
  if constexpr (std::is_same_v<T, double>) {
    return value;
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    // Larger values are capped so that the conversion cannot turn them negative: 2^63 becomes
    // 9223372036854775807.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(value, INT64_MAX));
  } else {
    return static_cast<std::int64_t>(value);
  }
}

// The value of the signature contents at m's read position, which it passes.
MetaValue ReadContents(sd_bus_message* m, std::string_view contents) {
  if (contents == "s" || contents == "o" || contents == "g") {
    // The text belongs to the message, so it is copied into a std::string that can outlive it.
    const char* text = nullptr;
    if (sd_bus_message_read_basic(m, contents[0], &text) < 0 || text == nullptr) return {};
    return std::string(text);
  }
  if (contents == "as" || contents == "ao") {
    // Here sd-bus allocates both the list and each string in it, so both are freed after copying.
    // A null list gives monostate, which ReadStrings turns back into an empty list.
    char** list = nullptr;
    if (sd_bus_message_read_strv(m, &list) < 0 || list == nullptr) return {};
    std::vector<std::string> items;
    for (char** item = list; *item != nullptr; ++item) {
      items.emplace_back(*item);
      std::free(*item);
    }
    std::free(list);
    return items;
  }
  // The bytes are taken with their size, so a zero byte does not end the text.
  if (contents == "ay") {
    const void* bytes = nullptr;
    size_t size = 0;
    if (sd_bus_message_read_array(m, 'y', &bytes, &size) < 0) return {};
    return std::string(static_cast<const char*>(bytes), size);
  }
  if (contents.size() == 1) {
    switch (contents[0]) {
      case 'x': return ReadNumber<std::int64_t>(m, 'x');
      case 't': return ReadNumber<std::uint64_t>(m, 't');
      case 'i': return ReadNumber<std::int32_t>(m, 'i');
      case 'u': return ReadNumber<std::uint32_t>(m, 'u');
      case 'n': return ReadNumber<std::int16_t>(m, 'n');
      case 'q': return ReadNumber<std::uint16_t>(m, 'q');
      case 'y': return ReadNumber<std::uint8_t>(m, 'y');
      case 'd': return ReadNumber<double>(m, 'd');
      case 'b': {
        // sd-bus stores a D-Bus boolean as an int; a bool variable would be too small for the
        // write.
        int truth = 0;
        if (sd_bus_message_read_basic(m, 'b', &truth) < 0) return {};
        return truth != 0;
      }
      default: break;
    }
  }
  // An unsupported value must still be passed over, since sd-bus refuses to leave a container that
  // has unread contents. The copy supplies the terminating zero that a string_view does not
  // promise.
  sd_bus_message_skip(m, std::string(contents).c_str());
  return {};
}

// The variant at m's read position, which it passes.
MetaValue ReadVariant(sd_bus_message* m) {
  char type = 0;
  const char* contents = nullptr;
  // The peek yields the signature inside the variant, which both entering it and choosing the
  // reader in ReadContents depend on.
  if (sd_bus_message_peek_type(m, &type, &contents) <= 0 || type != 'v' || contents == nullptr) return {};
  if (sd_bus_message_enter_container(m, 'v', contents) < 0) return {};
  MetaValue value = ReadContents(m, contents);
  sd_bus_message_exit_container(m);
  return value;
}

// The a{sv} at m's read position. An entry that cannot be read ends the map
// with what came before it.
MetaMap ReadMap(sd_bus_message* m) {
  MetaMap map;
  if (sd_bus_message_enter_container(m, 'a', "{sv}") <= 0) return map;
  // Entering returns 0 at the end of the array, which ends the loop normally. If a key occurs
  // twice, the later value replaces the earlier one.
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (sd_bus_message_read_basic(m, 's', &key) < 0 || key == nullptr) break;
    map[key] = ReadVariant(m);
    sd_bus_message_exit_container(m);
  }
  sd_bus_message_exit_container(m);
  return map;
}

// A variant that should hold a metadata map; empty for any other type.
MetaMap ReadMapVariant(sd_bus_message* m) {
  char type = 0;
  const char* contents = nullptr;
  if (sd_bus_message_peek_type(m, &type, &contents) <= 0 || type != 'v' || contents == nullptr) return {};
  if (std::string_view(contents) != "a{sv}") {
    // The variant is skipped whole, so the caller can still leave the dictionary entry around it
    // and go on to the next property.
    sd_bus_message_skip(m, "v");
    return {};
  }
  if (sd_bus_message_enter_container(m, 'v', contents) < 0) return {};
  MetaMap map = ReadMap(m);
  sd_bus_message_exit_container(m);
  return map;
}

std::vector<std::string> ReadStrings(sd_bus_message* m) {
  const MetaValue value = ReadContents(m, "as");
  const auto* list = std::get_if<std::vector<std::string>>(&value);
  return list != nullptr ? *list : std::vector<std::string>();
}

// sd-bus takes a plain C callback, so the member function is a template argument and the object
// travels in the user pointer. Each handler gets its own instantiation.
template <void (MprisState::*Handler)(sd_bus_message*)>
int Trampoline(sd_bus_message* m, void* user, sd_bus_error*) {
  (static_cast<MprisState*>(user)->*Handler)(m);
  // Zero reports neither an error nor that the message is used up, so sd-bus may go on to other
  // handlers.
  return 0;
}

// An empty string stands in for a missing sender, so the result can be compared with a std::string
// without a null check.
const char* Sender(sd_bus_message* m) {
  const char* sender = sd_bus_message_get_sender(m);
  return sender != nullptr ? sender : "";
}

}  // namespace

// The art_ initialiser reads options_, not the parameter, which has been moved from by then. This
// relies on options_ being declared before art_.
MprisState::MprisState(Options options)
    : options_(std::move(options)),
      art_(options_.artFolder.empty() ? DefaultArtFolder() : options_.artFolder) {
  int r = 0;
  if (options_.busAddress.empty()) {
    r = sd_bus_open_user(&bus_);
  } else if ((r = sd_bus_new(&bus_)) >= 0) {
    sd_bus_set_address(bus_, options_.busAddress.c_str());
    // Makes sd-bus register with the bus daemon when it starts; sd_bus_open_user does this by
    // itself.
    sd_bus_set_bus_client(bus_, 1);
    r = sd_bus_start(bus_);
  }
  if (r < 0) {
    // The destructor does not run when a constructor throws, so the connection is released here.
    sd_bus_unref(bus_);
    bus_ = nullptr;
    throw std::runtime_error(std::string("cannot connect to the session bus: ") + std::strerror(-r));
  }
  // A null sender matches signals from every connection, so OnPropertiesChanged and OnSeeked
  // compare the sender with the chosen player's owner themselves.
  const struct {
    const char* sender;
    const char* path;
    const char* interface;
    const char* member;
    sd_bus_message_handler_t handler;
  } kSignals[] = {
      {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameOwnerChanged",
       &Trampoline<&MprisState::OnNameOwnerChanged>},
      {nullptr, kPath, kProperties, "PropertiesChanged", &Trampoline<&MprisState::OnPropertiesChanged>},
      {nullptr, kPath, kPlayerInterface, "Seeked", &Trampoline<&MprisState::OnSeeked>},
  };
  // The matches are set up before Choose reads a player, so that a change made during the reading
  // still arrives as a signal afterwards. A match that fails is left out and does not stop the
  // constructor.
  for (const auto& signal : kSignals) {
    sd_bus_slot* slot = nullptr;
    if (sd_bus_match_signal(bus_, &slot, signal.sender, signal.path, signal.interface, signal.member,
                            signal.handler, this) >= 0) {
      slots_.push_back(slot);
    }
  }
  // One epoll descriptor covers both the bus and the picture fetcher, so the host's loop needs to
  // watch only this one.
  epollFd_ = ::epoll_create1(EPOLL_CLOEXEC);
  epoll_event artEvent{.events = EPOLLIN, .data = {.fd = art_.Descriptor()}};
  epoll_event busEvent{.events = EPOLLIN, .data = {.fd = sd_bus_get_fd(bus_)}};
  ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, art_.Descriptor(), &artEvent);
  ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, sd_bus_get_fd(bus_), &busEvent);

  music_.versionText = "12.0.0 MPRIS";
  music_.fieldNames = hostsim::StandardFieldNames();
  music_.fieldNames.insert(music_.fieldNames.end(), ExtraFieldNames().begin(), ExtraFieldNames().end());
  music_.nowText.clear();
  // Choose fills player_, Publish builds the first music_ from it, and UpdateDescriptor comes last
  // because the calls made on the way can change which events the bus waits for.
  Choose();
  Publish();
  UpdateDescriptor();
}

MprisState::~MprisState() {
  for (sd_bus_slot* slot : slots_) sd_bus_slot_unref(slot);
  // Flushing first writes out commands that Send queued but that have not left yet.
  sd_bus_flush_close_unref(bus_);
  ::close(epollFd_);
}

MprisState::Reply MprisState::Call(const std::string& destination, const char* path, const char* interface,
                                   const char* member, const std::function<int(sd_bus_message*)>& append) {
  Reply none(nullptr, &sd_bus_message_unref);
  sd_bus_message* call = nullptr;
  if (sd_bus_message_new_method_call(bus_, &call, destination.c_str(), path, interface, member) < 0) return none;
  // Takes ownership of the message, so that each return below releases it.
  const Reply request(call, &sd_bus_message_unref);
  if (append && append(call) < 0) return none;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const auto usec = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(options_.timeout).count());
  // Counted only once the message is complete, so a call that could not be built is not a round
  // trip.
  ++roundTrips_;
  const int r = sd_bus_call(bus_, call, usec, &error, &reply);
  // A time-out can show up as the local error code or as a NoReply error, so both are tested.
  const bool timedOut = r == -ETIMEDOUT || sd_bus_error_has_name(&error, SD_BUS_ERROR_NO_REPLY);
  sd_bus_error_free(&error);
  if (r < 0) {
    // Only a time-out of the chosen player counts. A slow bus daemon, or another player that
    // Choose is merely asking, must not mark it as hanging.
    if (timedOut && !player_.name.empty() && (destination == player_.name || destination == player_.owner)) {
      SetHanging();
    }
    return none;
  }
  return Reply(reply, &sd_bus_message_unref);
}

void MprisState::Send(const char* interface, const char* member, const std::function<int(sd_bus_message*)>& append) {
  if (player_.name.empty()) return;
  sd_bus_message* call = nullptr;
  if (sd_bus_message_new_method_call(bus_, &call, player_.name.c_str(), kPath, interface, member) < 0) return;
  const Reply request(call, &sd_bus_message_unref);
  if (append && append(call) < 0) return;
  // Without this flag the player would send back an answer that nobody reads.
  sd_bus_message_set_expect_reply(call, 0);
  sd_bus_send(bus_, call, nullptr);
  // If the message could not be written at once, the descriptor must now also watch for the bus
  // becoming writable.
  UpdateDescriptor();
}

// Stores the position estimated so far, from which KnownPositionUs goes on counting, and sends one
// asynchronous ping. The early return keeps repeated time-outs from sending more pings while the
// player is already marked.
void MprisState::SetHanging() {
  if (player_.hanging) return;
  player_.hanging = true;
  player_.positionUs = KnownPositionUs();
  player_.positionAt = Clock::now();
  // The answer to a ping, whenever it comes, says the player is back.
  sd_bus_call_method_async(bus_, nullptr, player_.owner.empty() ? player_.name.c_str() : player_.owner.c_str(), kPath,
                           "org.freedesktop.DBus.Peer", "Ping", &Trampoline<&MprisState::OnPing>, this, "");
}

void MprisState::OnPing(sd_bus_message* reply) {
  if (!player_.hanging) return;
  const sd_bus_error* error = sd_bus_message_get_error(reply);
  // Cleared before anything else, because SetHanging and ReadPlayer both return at once while the
  // flag is set. Any answer but NoReply, even another error, shows that the player is responding,
  // so its state is read afresh.
  player_.hanging = false;
  if (error != nullptr && sd_bus_error_has_name(error, SD_BUS_ERROR_NO_REPLY)) {
    // The ping timed out as well: the player still hangs, so ask again.
    SetHanging();
    return;
  }
  ReadPlayer();
  Publish();
}

std::vector<std::string> MprisState::PlayerNames() {
  std::vector<std::string> names;
  const Reply reply = Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames");
  if (!reply) return names;
  for (std::string& name : ReadStrings(reply.get())) {
    if (Wanted(name)) names.push_back(std::move(name));
  }
  // Sorting makes the choice repeatable: names.front() in Choose does not depend on the order in
  // which the bus lists names.
  std::sort(names.begin(), names.end());
  return names;
}

// rfind with position 0 is a prefix test. With the option "vlc", the endings "vlc" and
// "vlc.instance7" are accepted, while "vlcx" is not, because the longer form needs the dot.
bool MprisState::Wanted(const std::string& name) const {
  if (name.rfind(kPrefix, 0) != 0 || name.size() == kPrefix.size()) return false;
  if (options_.player.empty()) return true;
  const std::string wanted = std::string(kPrefix) + options_.player;
  return name == wanted || name.rfind(wanted + ".", 0) == 0;
}

// Asks the candidates in name order for their status and stops at the first one playing. Each
// silent candidate can cost a full time-out. When the options name a player, no status is asked
// and the first matching name is taken.
void MprisState::Choose() {
  const std::vector<std::string> names = PlayerNames();
  if (names.empty()) {
    Detach();
    return;
  }
  if (options_.player.empty()) {
    for (const std::string& name : names) {
      const Reply reply = Call(name, kPath, kProperties, "Get", [](sd_bus_message* m) {
        return sd_bus_message_append(m, "ss", kPlayerInterface, "PlaybackStatus");
      });
      if (!reply) continue;
      const MetaValue status = ReadVariant(reply.get());
      const auto* text = std::get_if<std::string>(&status);
      if (text != nullptr && *text == "Playing") {
        Attach(name);
        return;
      }
    }
  }
  Attach(names.front());
}

void MprisState::Attach(const std::string& name) {
  // Starting from a fresh Player drops the old one's track, position and hanging flag. The name
  // has to be set before ReadPlayer, which does nothing without it.
  player_ = Player{};
  player_.name = name;
  const Reply owner = Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner",
                           [&name](sd_bus_message* m) { return sd_bus_message_append(m, "s", name.c_str()); });
  const char* unique = nullptr;
  // Signals carry the sender's unique name, not the well-known one, so the owner is what they are
  // compared with. While it is empty, property and seek signals are ignored.
  if (owner && sd_bus_message_read_basic(owner.get(), 's', &unique) >= 0 && unique != nullptr) player_.owner = unique;
  ReadPlayer();
}

void MprisState::Detach() {
  player_ = Player{};
  // The remembered volume belonged to the player that is gone; keeping it would show the next one
  // as muted.
  volumeBeforeMute_.reset();
}

// The order matters: the root properties tell whether there is a track list, and the player
// properties bring the current track id that ReadTrackList searches for.
void MprisState::ReadPlayer() {
  if (player_.name.empty() || player_.hanging) return;
  const Reply root = Call(player_.name, kPath, kProperties, "GetAll",
                          [](sd_bus_message* m) { return sd_bus_message_append(m, "s", kRootInterface); });
  if (root) {
    const MetaMap properties = ReadMap(root.get());
    const auto it = properties.find("HasTrackList");
    player_.hasTrackList = it != properties.end() && std::get_if<bool>(&it->second) != nullptr &&
                           std::get<bool>(it->second);
  }
  // If the first call timed out, the player is now marked as hanging, and a second call would only
  // wait for another time-out.
  if (player_.hanging) return;
  const Reply all = Call(player_.name, kPath, kProperties, "GetAll",
                         [](sd_bus_message* m) { return sd_bus_message_append(m, "s", kPlayerInterface); });
  if (all) ApplyPlayerProperties(all.get(), nullptr);
  if (player_.hasTrackList) ReadTrackList();
}

void MprisState::ReadTrackList() {
  // Cleared first, so that any early return leaves no track list and Publish falls back to the
  // current track alone.
  player_.trackIds.clear();
  player_.trackMetadata.clear();
  if (player_.hanging) return;
  const Reply tracks = Call(player_.name, kPath, kProperties, "Get", [](sd_bus_message* m) {
    return sd_bus_message_append(m, "ss", kTrackListInterface, "Tracks");
  });
  if (!tracks) return;
  const MetaValue ids = ReadVariant(tracks.get());
  const auto* list = std::get_if<std::vector<std::string>>(&ids);
  if (list == nullptr) return;
  // Only the current track and its neighbours are shown, so only theirs
  // are read.
  const std::string current = TrackId(player_.metadata);
  const auto at = std::find(list->begin(), list->end(), current);
  if (at == list->end()) return;
  // Takes the current id with one neighbour on each side where there is one; last is exclusive.
  // With ids A, B, C, D and current C this gives B, C, D; with current A it gives A, B.
  const auto first = at == list->begin() ? at : at - 1;
  const auto last = at + 1 == list->end() ? at + 1 : at + 2;
  std::vector<std::string> wanted(first, last);
  const Reply metadata = Call(player_.name, kPath, kTrackListInterface, "GetTracksMetadata", [&wanted](sd_bus_message* m) {
    // r carries the first error through the remaining steps, and Call gives up when it is
    // negative.
    int r = sd_bus_message_open_container(m, 'a', "o");
    for (const std::string& id : wanted) {
      if (r >= 0) r = sd_bus_message_append_basic(m, 'o', id.c_str());
    }
    return r < 0 ? r : sd_bus_message_close_container(m);
  });
  if (!metadata || sd_bus_message_enter_container(metadata.get(), 'a', "a{sv}") <= 0) return;
  std::vector<MetaMap> maps;
  while (!sd_bus_message_at_end(metadata.get(), false) && maps.size() < wanted.size()) {
    char type = 0;
    if (sd_bus_message_peek_type(metadata.get(), &type, nullptr) <= 0 || type != 'a') break;
    maps.push_back(ReadMap(metadata.get()));
  }
  // Ids and maps are matched by index, so a reply with too few maps is dropped whole. Both members
  // are set together below and keep equal lengths.
  if (maps.size() != wanted.size()) return;
  player_.trackIds = std::move(wanted);
  player_.trackMetadata = std::move(maps);
}

// Serves two message layouts: a GetAll reply, which is just the map, and PropertiesChanged, where
// a list of invalidated names follows the map. Only the signal passes invalidated. Properties that
// are absent or of an unexpected type keep their old value, except Metadata, which becomes empty.
void MprisState::ApplyPlayerProperties(sd_bus_message* m, std::vector<std::string>* invalidated) {
  if (sd_bus_message_enter_container(m, 'a', "{sv}") <= 0) return;
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (sd_bus_message_read_basic(m, 's', &key) < 0 || key == nullptr) break;
    const std::string_view name(key);
    if (name == "Metadata") {
      MetaMap metadata = ReadMapVariant(m);
      // A new track starts counting from 0. New metadata under the same id, such as a picture
      // added later, leaves the position alone.
      if (TrackId(metadata) != TrackId(player_.metadata) || metadata.empty()) {
        player_.positionUs = 0;
        player_.positionAt = Clock::now();
      }
      player_.metadata = std::move(metadata);
    } else {
      const MetaValue value = ReadVariant(m);
      if (name == "PlaybackStatus") {
        if (const auto* status = std::get_if<std::string>(&value)) {
          // The position must be fixed while the old status still holds, since KnownPositionUs
          // adds elapsed time only for "Playing". Read at 10 s and paused 3 s later, it is stored
          // as 13 s; with the status changed first it would fall back to 10 s.
          player_.positionUs = KnownPositionUs();
          player_.positionAt = Clock::now();
          player_.status = *status;
        }
      } else if (name == "Volume") {
        // NaN and infinity are ignored, because std::clamp would let NaN through. A level above 1,
        // as amplifying players send, counts as 1.
        if (const auto* volume = std::get_if<double>(&value); volume != nullptr && std::isfinite(*volume)) {
          player_.volume = std::clamp(*volume, 0.0, 1.0);
        }
      } else if (name == "Position") {
        if (const auto* position = std::get_if<std::int64_t>(&value)) {
          player_.positionUs = std::max<std::int64_t>(*position, 0);
          player_.positionAt = Clock::now();
        }
      }
    }
    sd_bus_message_exit_container(m);
  }
  sd_bus_message_exit_container(m);
  if (invalidated != nullptr) *invalidated = ReadStrings(m);
}

void MprisState::OnNameOwnerChanged(sd_bus_message* m) {
  const char* name = nullptr;
  const char* before = nullptr;
  const char* after = nullptr;
  if (sd_bus_message_read(m, "sss", &name, &before, &after) < 0) return;
  const std::string changed(name);
  if (changed.rfind(kPrefix, 0) != 0) return;
  // An empty new owner means the name left the bus, so another player is looked for. A different
  // owner means another process took the name over, and everything is read again.
  if (changed == player_.name) {
    if (after[0] == '\0') {
      Detach();
      Choose();
    } else if (player_.owner != after) {
      Attach(changed);
    }
  } else if (player_.name.empty() && after[0] != '\0' && Wanted(changed)) {
    Attach(changed);
  }
  Publish();
}

void MprisState::OnPropertiesChanged(sd_bus_message* m) {
  if (player_.owner.empty() || player_.owner != Sender(m)) return;
  // A signal from the player shows that it is alive, and the calls below depend on the flag being
  // clear.
  player_.hanging = false;
  const char* interface = nullptr;
  if (sd_bus_message_read_basic(m, 's', &interface) < 0 || interface == nullptr) return;
  const std::string_view changed(interface);
  if (changed == kPlayerInterface) {
    std::vector<std::string> invalidated;
    // Taken before the new properties are applied, to see afterwards whether the track changed.
    const std::string trackBefore = TrackId(player_.metadata);
    ApplyPlayerProperties(m, &invalidated);
    // Invalidated properties are named without their values, so the player has to be asked for
    // them.
    if (!invalidated.empty()) {
      const Reply all = Call(player_.name, kPath, kProperties, "GetAll",
                             [](sd_bus_message* c) { return sd_bus_message_append(c, "s", kPlayerInterface); });
      if (all) ApplyPlayerProperties(all.get(), nullptr);
    }
    // Only the current track's neighbours are held, so another current track needs another window
    // of the list.
    if (player_.hasTrackList && TrackId(player_.metadata) != trackBefore) ReadTrackList();
  } else if (changed == kTrackListInterface) {
    ReadTrackList();
  } else if (changed == kRootInterface) {
    ReadPlayer();
  }
  Publish();
}

// No Publish is needed, because music_ does not hold the playing time; KnownPositionUs works from
// the two members set here.
void MprisState::OnSeeked(sd_bus_message* m) {
  if (player_.owner.empty() || player_.owner != Sender(m)) return;
  player_.hanging = false;
  std::int64_t position = 0;
  if (sd_bus_message_read_basic(m, 'x', &position) < 0) return;
  player_.positionUs = std::max<std::int64_t>(position, 0);
  player_.positionAt = Clock::now();
}

// Adds the time since the last reading while playing, and stops at the track's length if that is
// known. A reading of 10 s taken 2.5 s ago gives 12.5 s, or 12 s if the track is 12 s long.
std::int64_t MprisState::KnownPositionUs() const {
  std::int64_t position = player_.positionUs;
  if (player_.status == "Playing") {
    position += std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - player_.positionAt).count();
  }
  const std::int64_t length = LengthUs(player_.metadata);
  return length > 0 ? std::min(position, length) : position;
}

std::int64_t MprisState::PositionMs() {
  if (player_.name.empty()) return 0;
  // If this call fails or times out, the stored reading stays and the estimate below is returned.
  // Once the player is marked as hanging, later calls do not wait at all.
  if (!player_.hanging) {
    const Reply reply = Call(player_.name, kPath, kProperties, "Get", [](sd_bus_message* m) {
      return sd_bus_message_append(m, "ss", kPlayerInterface, "Position");
    });
    if (reply) {
      const MetaValue value = ReadVariant(reply.get());
      if (const auto* position = std::get_if<std::int64_t>(&value)) {
        player_.positionUs = std::max<std::int64_t>(*position, 0);
        player_.positionAt = Clock::now();
      }
    }
  }
  return KnownPositionUs() / 1000;
}

void MprisState::Process() {
  int r = 0;
  for (int i = 0; i < kMostMessagesPerProcess; ++i) {
    r = sd_bus_process(bus_, nullptr);
    if (r <= 0) break;
  }
  // Detach empties the name, so a broken connection is handled once and not on every turn.
  if (r < 0 && !player_.name.empty()) {
    // The bus itself went away: nothing can be played any more.
    Detach();
    Publish();
  }
  // Publish also runs while a track is held back, because only a further Publish can notice that
  // artWait has passed.
  if (art_.TakeFinished() || heldSince_) Publish();
  UpdateDescriptor();
}

// Translates the poll events sd-bus wants into epoll ones. Writability is watched only on request,
// since a socket is writable nearly always and the loop would keep waking up.
void MprisState::UpdateDescriptor() {
  const int events = sd_bus_get_events(bus_);
  epoll_event event{.events = 0, .data = {.fd = sd_bus_get_fd(bus_)}};
  if (events > 0 && (events & POLLIN) != 0) event.events |= EPOLLIN;
  if (events > 0 && (events & POLLOUT) != 0) event.events |= EPOLLOUT;
  ::epoll_ctl(epollFd_, EPOLL_CTL_MOD, event.data.fd, &event);
}

// Without a track id, file, artist and name together identify the track. The line breaks keep the
// parts apart, so that "ab" and "c" do not give the same key as "a" and "bc".
std::string MprisState::RatingKey(const MetaMap& metadata) const {
  if (std::string id = TrackId(metadata); !id.empty()) return id;
  const hostsim::Track track = TrackFromMetadata(metadata);
  return track.filename + "\n" + track.artist + "\n" + track.name;
}

hostsim::Track MprisState::TrackFor(const MetaMap& metadata, ArtCache::Status& art) {
  hostsim::Track track = TrackFromMetadata(metadata);
  // A rating given through this host takes precedence over the one in the player's metadata.
  if (const auto it = ratings_.find(RatingKey(metadata)); it != ratings_.end()) track.rating = it->second;
  art = ArtCache::Status::kNone;
  if (const std::string url = ArtUrl(metadata); !url.empty()) {
    const ArtCache::Answer answer = art_.Find(url);
    art = answer.status;
    track.image = answer.path;
  }
  return track;
}

void MprisState::Publish() {
  static const std::map<std::string_view, std::int32_t> kStates = {{"Playing", 2}, {"Paused", 1}, {"Stopped", 0}};
  const auto state = kStates.find(player_.status);
  music_.state = player_.name.empty() || state == kStates.end() ? 0 : state->second;
  music_.mute = volumeBeforeMute_.has_value();
  // Rounds to the nearest percent; 0.29 * 100 is slightly below 29 in floating point and would be
  // cut to 28.
  music_.volume = music_.mute ? 0 : static_cast<std::int32_t>(std::lround(player_.volume * 100));

  std::vector<const MetaMap*> shown;
  std::int32_t position = 0;
  const std::string current = TrackId(player_.metadata);
  const auto at = std::find(player_.trackIds.begin(), player_.trackIds.end(), current);
  // position is an index into the published window, not into the player's whole list: for B, C, D
  // with C current it is 1. If the current id is not in the window, the current track is shown
  // alone at 0.
  if (at != player_.trackIds.end() && !current.empty()) {
    for (const MetaMap& metadata : player_.trackMetadata) shown.push_back(&metadata);
    position = static_cast<std::int32_t>(at - player_.trackIds.begin());
    // The current track's own map is the latest word on it.
    shown[static_cast<size_t>(position)] = &player_.metadata;
  } else if (!player_.metadata.empty()) {
    shown.push_back(&player_.metadata);
  }

  std::vector<hostsim::Track> tracks;
  std::vector<std::string> keys;
  ArtCache::Status currentArt = ArtCache::Status::kNone;
  for (size_t i = 0; i < shown.size(); ++i) {
    ArtCache::Status art = ArtCache::Status::kNone;
    tracks.push_back(TrackFor(*shown[i], art));
    keys.push_back(RatingKey(*shown[i]));
    // Only the current track's picture can delay publishing; the neighbours' pictures cannot.
    if (static_cast<std::int32_t>(i) == position) currentArt = art;
  }
  // The filename is part of the key, so a player that reuses one id for different files still
  // counts as changing tracks.
  const std::string key = tracks.empty() ? std::string() : keys[static_cast<size_t>(position)] + "\n" +
                                                             tracks[static_cast<size_t>(position)].filename;
  // Returning here leaves the previous tracks, position, keys and ids in place as a matching set,
  // while state and volume are already up to date. publishedKey_ is unchanged too, so the next
  // Publish tests again: with artWait at 1000 ms it returns at 400 ms and goes on at 1000 ms.
  if (key != publishedKey_ && currentArt == ArtCache::Status::kFetching && options_.artWait.count() > 0) {
    if (!heldSince_) heldSince_ = Clock::now();
    if (Clock::now() - *heldSince_ < options_.artWait) return;
  }
  heldSince_.reset();
  // Tracks, ratingKeys_ and, when filled, trackIds_ share their indexes, which SetRating and
  // SetPlaylistPosition rely on, so they are replaced together.
  music_.tracks = std::move(tracks);
  music_.playlistPosition = position;
  ratingKeys_ = std::move(keys);
  trackIds_.clear();
  if (at != player_.trackIds.end() && !current.empty()) trackIds_ = player_.trackIds;

  if (key != publishedKey_) {
    publishedKey_ = key;
    publishedPlaying_ = false;
  }
  // Reports a track once per key. One that arrives paused is reported when it first plays, and
  // resuming after a pause does not report it again.
  if (music_.state == 2 && !music_.tracks.empty() && !publishedPlaying_) {
    publishedPlaying_ = true;
    if (trackObserver_) trackObserver_(position, music_.tracks[static_cast<size_t>(position)]);
  }
}

// These commands leave the model as it is; the new state shows once the player signals it.
void MprisState::Play() { Send(kPlayerInterface, "Play"); }
void MprisState::Pause() { Send(kPlayerInterface, "Pause"); }
void MprisState::Stop() { Send(kPlayerInterface, "Stop"); }
void MprisState::Next() { Send(kPlayerInterface, "Next"); }
void MprisState::Previous() { Send(kPlayerInterface, "Previous"); }

void MprisState::Seek(std::int32_t seconds) {
  if (player_.name.empty()) return;
  // Widened to 64 bits before multiplying, since anything above 2147 seconds overflows 32 bits in
  // microseconds. Negative seconds mean the start.
  std::int64_t target = std::int64_t{std::max(seconds, 0)} * 1000000;
  if (const std::int64_t length = LengthUs(player_.metadata); length > 0) target = std::min(target, length);
  const std::string id = TrackId(player_.metadata);
  // SetPosition takes the id as a D-Bus object path, so one that is missing or not a valid path
  // leads to the relative Seek. Going from 50 s to 30 s sends -20000000.
  if (sd_bus_object_path_is_valid(id.c_str())) {
    Send(kPlayerInterface, "SetPosition",
         [&](sd_bus_message* m) { return sd_bus_message_append(m, "ox", id.c_str(), static_cast<int64_t>(target)); });
  } else {
    const std::int64_t offset = target - KnownPositionUs();
    Send(kPlayerInterface, "Seek", [offset](sd_bus_message* m) { return sd_bus_message_append(m, "x", static_cast<int64_t>(offset)); });
  }
  // The target is assumed reached at once, so the position does not jump back while the player is
  // still answering.
  player_.positionUs = target;
  player_.positionAt = Clock::now();
}

void MprisState::SendVolume(std::int32_t volume) {
  const double level = std::clamp(volume, 0, 100) / 100.0;
  Send(kProperties, "Set", [level](sd_bus_message* m) {
    return sd_bus_message_append(m, "ssv", kPlayerInterface, "Volume", "d", level);
  });
  // Stored without waiting for the player's signal, so that the Publish in SetVolume and SetMute
  // already shows the new level.
  player_.volume = level;
}

void MprisState::SetVolume(std::int32_t volume) {
  // Setting a volume ends the mute; otherwise Publish would go on showing 0.
  volumeBeforeMute_.reset();
  SendVolume(volume);
  Publish();
}

void MprisState::SetMute(bool mute) {
  if (mute && !volumeBeforeMute_) {
    // Saved before SendVolume(0) and Publish bring the level to 0. Muting twice does not reach
    // this line again, so the saved value is not overwritten with 0.
    volumeBeforeMute_ = music_.volume;
    SendVolume(0);
  } else if (!mute && volumeBeforeMute_) {
    const std::int32_t volume = *volumeBeforeMute_;
    volumeBeforeMute_.reset();
    SendVolume(volume);
  }
  Publish();
}

void MprisState::SetRating(std::int32_t index, std::int32_t rating) {
  if (index < 0 || static_cast<size_t>(index) >= music_.tracks.size()) {
    throw com::ComError(com::E_UNEXPECTED, "the track is no longer in the playlist");
  }
  if (rating < 0 || rating > 5) throw com::ComError(com::E_INVALIDARG, "a rating is 0 to 5");
  // Kept in ratings_ so that it survives the next Publish, and written into the published track so
  // that it shows immediately.
  ratings_[ratingKeys_[static_cast<size_t>(index)]] = rating;
  music_.tracks[static_cast<size_t>(index)].rating = rating;
}

// The order of the cases matters. The current position restarts the track even if there is a track
// list, then ids are tried, and only then the steps by one. For a single track at 0 without ids, 1
// means Next, -1 means Previous and 5 is refused.
void MprisState::SetPlaylistPosition(std::int32_t position) {
  const std::int32_t current = music_.playlistPosition;
  if (!music_.tracks.empty() && position == current) {
    Seek(0);
  } else if (position >= 0 && static_cast<size_t>(position) < trackIds_.size()) {
    const std::string& id = trackIds_[static_cast<size_t>(position)];
    Send(kTrackListInterface, "GoTo", [&id](sd_bus_message* m) { return sd_bus_message_append(m, "o", id.c_str()); });
  } else if (!music_.tracks.empty() && position == current + 1) {
    Next();
  } else if (!music_.tracks.empty() && position == current - 1) {
    Previous();
  } else {
    throw com::ComError(com::E_INVALIDARG, "no such playlist position");
  }
}

}  // namespace mprishost
