#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every section line and key line of a profile file, with its line number,
// in the order of the file: what a tool that reports on a file's lines (the
// skin checker) needs, and what ProfileData, which keeps only the values,
// does not hold. The dialect is that of ProfileFile.h.
namespace tb {

struct ProfileEntry {
  // Counted from 1.
  int line = 0;
  // The section's name; for a key line, the section it belongs to (empty
  // before the first section).
  std::string section;
  // Empty for a section line.
  std::string key;
  // A key's value as ProfileData delivers it (unquoted, cut).
  std::string value;
  // The readers never see this line: a section or key that appeared
  // earlier (the first one wins), a key in such a repeated section, or a
  // key before the first section.
  bool ignored = false;

  bool IsSection() const { return key.empty(); }
};

std::vector<ProfileEntry> ListProfile(std::string_view content);

// The first entry of a section line (key empty) or of a key of a section,
// both without regard to case; null when the file has none that the readers
// see.
const ProfileEntry* FindProfileEntry(const std::vector<ProfileEntry>& entries, std::string_view section,
                                     std::string_view key = {});

}  // namespace tb
