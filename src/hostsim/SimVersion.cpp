/*
 * Answers the version object's properties. The table pairs each id and name with a getter, and
 * each getter reads its value from the shared library through Music() when asked, so no copy is
 * kept here.
 */
#include "hostsim/SimVersion.h"

namespace hostsim {

std::span<const com::DispatchMember<SimVersion>> SimVersion::Table() {
  // Static storage keeps the table alive after the call, as the returned span only points into it.
  static constexpr com::DispatchMember<SimVersion> kTable[] = {
      {.id = 1, .name = u"Major", .get = &SimVersion::Major},
      {.id = 2, .name = u"Minor", .get = &SimVersion::Minor},
      {.id = 3, .name = u"Build", .get = &SimVersion::Build},
      {.id = 4, .name = u"Version", .get = &SimVersion::Text},
  };
  return kTable;
}

com::Variant SimVersion::Major() { return com::Variant::I4(static_cast<std::int32_t>(Music().versionMajor)); }
com::Variant SimVersion::Minor() { return com::Variant::I4(static_cast<std::int32_t>(Music().versionMinor)); }
com::Variant SimVersion::Build() { return com::Variant::I4(static_cast<std::int32_t>(Music().versionBuild)); }
com::Variant SimVersion::Text() { return com::Variant::String(Music().versionText); }

}  // namespace hostsim
