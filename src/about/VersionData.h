#pragma once

// The embedded version information as the build generates it: one
// "path=value" line per entry, each ending with a line feed.
namespace tb {

extern const char kVersionData[];

}  // namespace tb
