/*
 * Answers a field's name from the model's current list, looked up by the index the object was
 * created with.
 */
#include "hostsim/SimField.h"

#include "platform/com/ComError.h"

namespace hostsim {

std::span<const com::DispatchMember<SimField>> SimField::Table() {
  static constexpr com::DispatchMember<SimField> kTable[] = {
      {.id = 1, .name = u"Name", .method = &SimField::Name},
  };
  return kTable;
}

com::Variant SimField::Name(std::span<const com::Variant> args) {
  com::RequireArgCount(args, 1);
  if (args[0].Type() != com::VT_BOOL) throw com::ComError(com::DISP_E_TYPEMISMATCH, "expected a BOOL");
  const auto& names = Music().fieldNames;
  // The list is read on each call, so an index that was good at creation is checked again here.
  if (index_ < 0 || static_cast<size_t>(index_) >= names.size()) {
    throw com::ComError(com::E_UNEXPECTED, "the field is no longer listed");
  }
  return com::Variant::String(names[static_cast<size_t>(index_)]);
}

}  // namespace hostsim
