#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/HostObject.h"

// One track (file) of the host's library (playlist method 5). The texts are
// the host's own; the ...Text members are already formatted for display.
namespace tb {

class HostFile : public HostObject {
 public:
  using HostObject::HostObject;

  // The full path as the host gives it.
  std::string Filename() const;
  std::string Artist() const;
  std::string Album() const;
  // The title.
  std::string Name() const;
  // Seconds.
  std::int32_t Duration() const;
  std::string Genre() const;
  std::int32_t Year() const;
  // kbps.
  std::int32_t Bitrate() const;
  std::int32_t TrackNumber() const;
  std::string Custom1() const;
  std::string Custom2() const;
  std::string Custom3() const;
  std::int32_t PlayCounter() const;
  // 0 means not rated.
  std::int32_t Rating() const;
  void SetRating(std::int32_t rating) const;
  std::string FileType() const;
  std::string Lyrics() const;
  std::string Notes() const;
  // The path of a picture file for the track; sizeCode is the thumbnail
  // object's choice.
  std::string ImageFile(std::int32_t sizeCode) const;
  std::string FileSizeText() const;
  std::string FileDateText() const;
  std::string DurationText() const;
  std::string LastPlayedText() const;
  // Any database field by its name, formatted.
  std::string Field(std::string_view name) const;
};

}  // namespace tb
