/*
 * Reads the host's field list by dispatch number: a count, and one HostField per index asked for.
 */
#include "host/HostFieldInfo.h"

namespace tb {
namespace {

enum Member : com::DISPID { kCount = 1, kField = 2 };

}  // namespace

std::int32_t HostFieldInfo::Count() const { return Call<std::int32_t>(kCount); }
HostField HostFieldInfo::Field(std::int32_t index) const {
  return HostField(Call<com::ComPtr<com::IDispatch>>(kField, index));
}

}  // namespace tb
