/*
 * Builds a track set by reading the current file once, and keeps the last-played text in HostState
 * so that repeated sets for the same file don't ask the host again. The text therefore stays as it
 * was when the track became current.
 */
#include "host/CMJTracks.h"

#include "host/HostState.h"
#include "plugin/Trace.h"

namespace tb {

std::string ExtensionOf(const std::string& filename) {
  const size_t folder = filename.find_last_of("/\\");
  const size_t dot = filename.rfind('.');
  // A dot in a folder name doesn't count: in "a.b/c" the dot is at 1 and the slash at 3, so the
  // result is empty.
  if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) return {};
  return filename.substr(dot + 1);
}

CMJTracks::CMJTracks(HostFile current, HostFile previous, HostFile next, std::int32_t offset, std::int32_t total)
    : current_(std::move(current)),
      previous_(std::move(previous)),
      next_(std::move(next)),
      offset_(offset),
      total_(total) {
  LastPlayedCache& cache = HostState::Instance().lastPlayed;
  if (!current_) {
    cache = LastPlayedCache();
    return;
  }
  filename_ = current_.Filename();
  album_ = current_.Album();
  extension_ = ExtensionOf(filename_);
  if (filename_ != cache.filename) {
    // The text comes before the filename: if the host call throws, the old name stays cached and
    // the next set asks again.
    cache.text = current_.LastPlayedText();
    cache.filename = filename_;
    Trace("current track %d of %d: %s", offset_, total_, filename_.c_str());
  }
  lastPlayed_ = cache.text;
}

const HostFile& CMJTracks::Track(int selector) const {
  switch (selector) {
    case kPrevious:
      return previous_;
    case kNext:
      return next_;
    default:
      return current_;
  }
}

}  // namespace tb
