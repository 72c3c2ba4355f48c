/*
 * Maps the values of one track to dispatch numbers and return types, leaving the invocation to
 * HostObject. Nothing is cached, so reading a value twice asks the host twice. Stored values go
 * through Get as properties, while the picture, the formatted texts and the named fields go
 * through Call as methods; a member has to keep its form, because the invoke kind is part of the
 * request.
 */
#include "host/HostFile.h"

namespace tb {
namespace {

// These ids are sent to the host as they are and have gaps, so each entry spells out its number;
// an implicit value could reach a different member.
enum Member : com::DISPID {
  kFilename = 1,
  kArtist = 2,
  kAlbum = 3,
  kName = 4,
  kDuration = 6,
  kGenre = 7,
  kYear = 8,
  kBitrate = 10,
  kTrackNumber = 11,
  kCustom1 = 13,
  kCustom2 = 14,
  kCustom3 = 15,
  kPlayCounter = 16,
  kRating = 18,
  kFileType = 19,
  kLyrics = 20,
  kNotes = 21,
  kImageFile = 23,
  kFileSizeText = 25,
  kFileDateText = 26,
  kDurationText = 27,
  kLastPlayedText = 28,
  kField = 32,
};

}  // namespace

std::string HostFile::Filename() const { return Get<std::string>(kFilename); }
std::string HostFile::Artist() const { return Get<std::string>(kArtist); }
std::string HostFile::Album() const { return Get<std::string>(kAlbum); }
std::string HostFile::Name() const { return Get<std::string>(kName); }
std::int32_t HostFile::Duration() const { return Get<std::int32_t>(kDuration); }
std::string HostFile::Genre() const { return Get<std::string>(kGenre); }
std::int32_t HostFile::Year() const { return Get<std::int32_t>(kYear); }
std::int32_t HostFile::Bitrate() const { return Get<std::int32_t>(kBitrate); }
std::int32_t HostFile::TrackNumber() const { return Get<std::int32_t>(kTrackNumber); }
std::string HostFile::Custom1() const { return Get<std::string>(kCustom1); }
std::string HostFile::Custom2() const { return Get<std::string>(kCustom2); }
std::string HostFile::Custom3() const { return Get<std::string>(kCustom3); }
std::int32_t HostFile::PlayCounter() const { return Get<std::int32_t>(kPlayCounter); }
std::int32_t HostFile::Rating() const { return Get<std::int32_t>(kRating); }
// Uses the same id as Rating, written as a property. The method is const because the host's track
// changes, not this reference to it.
void HostFile::SetRating(std::int32_t rating) const { Put(kRating, rating); }
std::string HostFile::FileType() const { return Get<std::string>(kFileType); }
std::string HostFile::Lyrics() const { return Get<std::string>(kLyrics); }
std::string HostFile::Notes() const { return Get<std::string>(kNotes); }
std::string HostFile::ImageFile(std::int32_t sizeCode) const { return Call<std::string>(kImageFile, sizeCode); }
std::string HostFile::FileSizeText() const { return Call<std::string>(kFileSizeText); }
std::string HostFile::FileDateText() const { return Call<std::string>(kFileDateText); }
std::string HostFile::DurationText() const { return Call<std::string>(kDurationText); }
std::string HostFile::LastPlayedText() const { return Call<std::string>(kLastPlayedText); }
std::string HostFile::Field(std::string_view name) const { return Call<std::string>(kField, name, true); }

}  // namespace tb
