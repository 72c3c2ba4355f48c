#pragma once

#include <cstdint>
#include <string>

// The clock format of the playback tokens.
namespace tb {

// Formats a number of seconds as minutes and seconds ("01:15"), with hours
// in front once the value passes one hour ("1:02:05"); exactly one hour is
// still written in minutes ("60:00"). A negative value is its magnitude with
// "-" in front.
std::string FormatDuration(std::int32_t seconds);

}  // namespace tb
