/*
 * Mirrors the current track into registry values and removes them when nothing plays.
 * PublishMediaPlayer compares the track and playing flag with the state in LastSeen, then calls
 * WriteValues or DeleteValues, which record their outcome there.
 */
#include "publishing/MediaPlayer.h"

#include <string>

#include "platform/registry/Key.h"
#include "platform/registry/Registry.h"
#include "settings/Settings.h"

namespace tb {
namespace {

enum class Values { Undecided, Written, Deleted };

struct Seen {
  std::string filename;
  Values values = Values::Undecided;
};

Seen& LastSeen() {
  static Seen seen;
  return seen;
}

registry::Key OpenMetadataKey() {
  registry::Key key;
  registry::RegCreateKeyEx(registry::HKEY_CURRENT_USER, kMediaPlayerKey, registry::KEY_READ | registry::KEY_WRITE,
                           key.Put());
  return key;
}

void WriteValues(const CMJTracks& tracks) {
  const HostFile& file = tracks.Current();
  const std::string title = file.Name();
  const std::string duration = file.DurationText();
  const std::string author = file.Artist();
  const std::string album = file.Album();
  // Set after the host reads, so an exception from them leaves the old state, and before the key
  // is opened, so a failed open is not tried again on each call.
  LastSeen().values = Values::Written;
  const registry::Key key = OpenMetadataKey();
  if (!key) return;
  const registry::StringValue values[] = {
      {"Title", title}, {"DurationString", duration}, {"Author", author}, {"Album", album}};
  registry::RegSetStrings(key.Get(), values);
}

void DeleteValues() {
  LastSeen().values = Values::Deleted;
  const registry::Key key = OpenMetadataKey();
  if (!key) return;
  static constexpr std::string_view kNames[] = {"Title", "DurationString", "Author", "Album", "Name"};
  registry::RegDeleteValues(key.Get(), kNames);
}

}  // namespace

void PublishMediaPlayer(const CMJTracks& tracks, bool playing) {
  if (!TheSettings().SaveWMPMetadata) return;
  Seen& seen = LastSeen();
  // Undecided counts as not written, so an idle start with an empty file name touches nothing.
  const bool written = seen.values == Values::Written;
  if (tracks.Filename() != seen.filename) {
    seen.filename = tracks.Filename();
  } else if (playing == written) {
    return;
  }
  if (playing) {
    WriteValues(tracks);
  } else {
    DeleteValues();
  }
}

void ResetMediaPlayer() { LastSeen() = Seen(); }

}  // namespace tb
