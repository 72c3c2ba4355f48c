/*
 * Reports how many database fields the model lists and hands out a field object for an index into
 * that list.
 */
#include "hostsim/SimFieldInfo.h"

#include "hostsim/SimField.h"
#include "platform/com/ComError.h"

namespace hostsim {

std::span<const com::DispatchMember<SimFieldInfo>> SimFieldInfo::Table() {
  static constexpr com::DispatchMember<SimFieldInfo> kTable[] = {
      {.id = 1, .name = u"Count", .method = &SimFieldInfo::Count},
      {.id = 2, .name = u"Field", .method = &SimFieldInfo::Field},
  };
  return kTable;
}

com::Variant SimFieldInfo::Count(std::span<const com::Variant> args) {
  com::RequireArgCount(args, 0);
  return com::Variant::I4(static_cast<std::int32_t>(Music().fieldNames.size()));
}

com::Variant SimFieldInfo::Field(std::span<const com::Variant> args) {
  com::RequireArgCount(args, 1);
  const std::int32_t index = args[0].AsI4();
  // The sign is tested first because a negative index cast to size_t becomes a huge number. With
  // 20 names, 0 to 19 pass.
  if (index < 0 || static_cast<size_t>(index) >= Music().fieldNames.size()) {
    throw com::ComError(com::DISP_E_BADINDEX, "no field at index " + std::to_string(index));
  }
  // The new object shares the model and keeps the index, not the name.
  return com::Variant::Dispatch(com::MakeObject<SimField>(SharedState(), index));
}

}  // namespace hostsim
