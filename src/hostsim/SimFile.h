#pragma once

#include "hostsim/SimObject.h"

// One track of the playlist, by its index. Properties: 1 filename, 2 artist,
// 3 album, 4 name, 6 duration, 7 genre, 8 year, 10 bit rate, 11 track
// number, 13-15 custom fields, 16 play counter, 18 rating (a put takes 0 to
// 5), 19 file type, 20 lyrics, 21 notes. Methods: 23 picture path for a size
// code, 25 file size, 26 file date, 27 duration text, 28 last played, 32 any
// field by name. A track removed from the library since answers E_UNEXPECTED.
namespace hostsim {

class SimFile final : public SimObject<SimFile> {
 public:
  SimFile(std::shared_ptr<Model> state, std::int32_t index)
      : SimObject(std::move(state), Object::kFile), index_(index) {}
  static std::span<const com::DispatchMember<SimFile>> Table();

  // The value of a field by name for a track: a "Field.<name>" entry first,
  // else the standard field of that name, else "".
  static std::string FieldValue(const Track& track, std::string_view name);

 private:
  // The track, or E_UNEXPECTED when the playlist no longer has its index.
  const Track& Data() const;

  com::Variant Filename();
  com::Variant Artist();
  com::Variant Album();
  com::Variant Name();
  com::Variant Duration();
  com::Variant Genre();
  com::Variant Year();
  com::Variant Bitrate();
  com::Variant Number();
  com::Variant Custom1();
  com::Variant Custom2();
  com::Variant Custom3();
  com::Variant PlayCounter();
  com::Variant GetRating();
  void PutRating(const com::Variant& value);
  com::Variant Type();
  com::Variant Lyrics();
  com::Variant Notes();
  com::Variant Image(std::span<const com::Variant> args);
  com::Variant FileSize(std::span<const com::Variant> args);
  com::Variant FileDate(std::span<const com::Variant> args);
  com::Variant DurationText(std::span<const com::Variant> args);
  com::Variant LastPlayed(std::span<const com::Variant> args);
  com::Variant Field(std::span<const com::Variant> args);

  std::int32_t index_;
};

// The host's own form of a duration: "m:ss", or "h:mm:ss" from an hour on.
std::string FormatDuration(std::int32_t seconds);

}  // namespace hostsim
