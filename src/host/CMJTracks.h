#pragma once

#include <cstdint>
#include <string>

#include "host/HostFile.h"

// The track set: the current file of the host's current playlist with the
// files before and after it, and what the plug-in reads of the current file
// once per set. Copies share the three files (each copy holds its own
// references, released when it goes away).
namespace tb {

class CMJTracks {
 public:
  // The empty set, made without asking the host or touching the cache.
  CMJTracks() = default;

  // Reads the current file's filename and album, and takes its last-played
  // text from the process-wide cache: the host is asked for it only when the
  // filename differs (case-sensitively) from the cached one. A null current
  // file gives the empty set and empties the cache. Host failures raise
  // com::ComError.
  CMJTracks(HostFile current, HostFile previous, HostFile next, std::int32_t offset, std::int32_t total);

  virtual ~CMJTracks() = default;
  CMJTracks(const CMJTracks&) = default;
  CMJTracks& operator=(const CMJTracks&) = default;
  CMJTracks(CMJTracks&&) = default;
  CMJTracks& operator=(CMJTracks&&) = default;

  // Selectors of Track.
  static constexpr int kPrevious = 0;
  static constexpr int kCurrent = 1;
  static constexpr int kNext = 2;

  const HostFile& Current() const { return current_; }
  const HostFile& Previous() const { return previous_; }
  const HostFile& Next() const { return next_; }
  // 0 previous, 1 current, 2 next; any other selector gives current.
  const HostFile& Track(int selector) const;

  const std::string& Filename() const { return filename_; }
  // The text after the last '.' of the filename's last path component;
  // empty when it has none.
  const std::string& Extension() const { return extension_; }
  const std::string& Album() const { return album_; }
  // 1-based position of the current file; 0 without one.
  std::int32_t Offset() const { return offset_; }
  // Files in the playlist; 0 without a current file.
  std::int32_t Total() const { return total_; }
  const std::string& LastPlayed() const { return lastPlayed_; }

 private:
  HostFile current_;
  HostFile previous_;
  HostFile next_;
  std::string filename_;
  std::string extension_;
  std::string album_;
  std::int32_t offset_ = 0;
  std::int32_t total_ = 0;
  std::string lastPlayed_;
};

// The extension rule of CMJTracks on its own: the text after the last '.'
// that follows the last '/' or '\'.
std::string ExtensionOf(const std::string& filename);

}  // namespace tb
