#pragma once

#include <string>
#include <string_view>

namespace tb {

// Sets one key of one section of a profile file, creating the file, the
// section or the key as needed and keeping every other line exactly as it
// was (comments, blank lines, other sections, the file's line ends). The first
// of duplicate sections or keys is the one changed, as it is the one read.
//
// The whole change runs under the file's lock (files::FileLock, the lock
// the registry store takes), so concurrent write-backs of different keys,
// from threads or processes, all survive. The file is read in whatever
// encoding it has (see ProfileText.h) and written back in the same one. The
// new file is written next to the old one and renamed over it, so a crash
// never leaves a half-written file; its permissions are kept. A symbolic link
// is followed: the file it names is rewritten in its own folder and the link
// stays. Line breaks in the key or the value are replaced by spaces, so a
// value can never start a section or key of its own. The folder must exist.
// Returns false, traces why, and leaves the old file untouched when it
// cannot be read (a missing file counts as empty) or the new one cannot be
// written.
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace tb
