/*
 * Reads the playlist's size, reads or moves its current position and fetches files by index. The
 * count is a method but the position a property, hence Call beside Get.
 */
#include "host/HostPlaylist.h"

namespace tb {
namespace {

enum Member : com::DISPID { kPosition = 1, kCount = 4, kFile = 5 };

}  // namespace

std::int32_t HostPlaylist::Count() const { return Call<std::int32_t>(kCount); }
std::int32_t HostPlaylist::Position() const { return Get<std::int32_t>(kPosition); }
void HostPlaylist::SetPosition(std::int32_t position) const { Put(kPosition, position); }
HostFile HostPlaylist::File(std::int32_t index) const {
  return HostFile(Call<com::ComPtr<com::IDispatch>>(kFile, index));
}

}  // namespace tb
