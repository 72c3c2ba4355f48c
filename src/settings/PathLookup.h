#pragma once

#include <string>

// Paths in settings and skin files may have been written for a system that
// separates folders with '\' and ignores case. These helpers turn such a path
// into one that finds the same file here.
namespace tb {

// Every '\' becomes '/'.
std::string ToForwardSlashes(std::string path);

// The path itself when it exists (or is empty). Otherwise each component is
// looked up in its folder without regard to ASCII case, and the spelling on
// disk is used; the first component that matches nothing ends the search and
// the rest is kept as given, so a missing file still reads as missing.
std::string ResolvePathNoCase(const std::string& path);

}  // namespace tb
