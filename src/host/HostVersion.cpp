/*
 * Reads the host's version as three signed numbers and a text, one property call for each, while
 * HostVersionInfo keeps the numbers unsigned.
 */
#include "host/HostVersion.h"

namespace tb {
namespace {

enum Member : com::DISPID { kMajor = 1, kMinor = 2, kBuild = 3, kText = 4 };

}  // namespace

std::int32_t HostVersion::Major() const { return Get<std::int32_t>(kMajor); }
std::int32_t HostVersion::Minor() const { return Get<std::int32_t>(kMinor); }
std::int32_t HostVersion::Build() const { return Get<std::int32_t>(kBuild); }
std::string HostVersion::Text() const { return Get<std::string>(kText); }

}  // namespace tb
