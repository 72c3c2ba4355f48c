/*
 * Answers the playlist's position and length and hands out file objects by index. A position put
 * is passed to the model without a range check here, while an index given to File is checked on
 * the spot.
 */
#include "hostsim/SimPlaylist.h"

#include "hostsim/SimFile.h"
#include "platform/com/ComError.h"

namespace hostsim {

std::span<const com::DispatchMember<SimPlaylist>> SimPlaylist::Table() {
  static constexpr com::DispatchMember<SimPlaylist> kTable[] = {
      {.id = 1, .name = u"Position", .get = &SimPlaylist::GetPosition, .put = &SimPlaylist::PutPosition},
      {.id = 4, .name = u"Count", .method = &SimPlaylist::Count},
      {.id = 5, .name = u"File", .method = &SimPlaylist::File},
  };
  return kTable;
}

com::Variant SimPlaylist::GetPosition() { return com::Variant::I4(Music().playlistPosition); }

void SimPlaylist::PutPosition(const com::Variant& value) {
  const std::int32_t position = value.AsI4();
  // Reported before the model can refuse it, so the observer also sees positions that end in an
  // error.
  State().Report({.kind = "playlist", .value = position});
  State().SetPlaylistPosition(position);
}

com::Variant SimPlaylist::Count(std::span<const com::Variant> args) {
  com::RequireArgCount(args, 0);
  return com::Variant::I4(static_cast<std::int32_t>(Music().tracks.size()));
}

com::Variant SimPlaylist::File(std::span<const com::Variant> args) {
  com::RequireArgCount(args, 1);
  const std::int32_t index = args[0].AsI4();
  // With 3 tracks, 0 to 2 pass. 3 fails here, although SimState accepts it as a playlist position.
  if (index < 0 || static_cast<size_t>(index) >= Music().tracks.size()) {
    throw com::ComError(com::DISP_E_BADINDEX, "no file at index " + std::to_string(index));
  }
  return com::Variant::Dispatch(com::MakeObject<SimFile>(SharedState(), index));
}

}  // namespace hostsim
