#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/AsciiCase.h"

// The profile-file dialect that every INI file of the plug-in is written in:
//
// - "[Name]" starts a section; "key = value" lines belong to the section above
//   them. Section and key names match without regard to ASCII case.
// - Spaces and tabs around names and values are removed; a value enclosed in a
//   matching pair of double or single quotes loses them.
// - Lines whose first non-blank character is ';' are comments; lines without
//   '=' and key lines before the first section are ignored.
// - LF and CRLF line ends both work, and a missing final line end is fine.
// - Files are UTF-8, or UTF-16 (little or big endian) or UTF-8 with a
//   byte-order mark (see ProfileText.h); the cache decodes them, and Parse
//   skips a UTF-8 byte-order mark itself.
// - When a section or a key appears twice, the first one wins.
// - A value is delivered with at most kMaxValueLength bytes, cut back to the
//   start of a UTF-8 sequence so that no character is split.
namespace tb {

constexpr size_t kMaxValueLength = 2048;

// One line of a profile file, classified. For a Section line name is the
// section's name; for a Key line name is the key and value the raw value
// (trimmed, not yet unquoted or cut).
struct ProfileLine {
  enum class Kind { Blank, Comment, Section, Key, Other };
  Kind kind = Kind::Blank;
  std::string_view name;
  std::string_view value;
};

// Classifies one line given without its '\n' (a trailing '\r' is ignored).
ProfileLine ClassifyProfileLine(std::string_view line);

// A key line's raw value as readers get it: without a pair of enclosing
// quotes, cut to kMaxValueLength.
std::string_view ProfileValue(std::string_view raw);

class ProfileData {
 public:
  using Section = std::map<std::string, std::string, text::LessNoCase>;

  static ProfileData Parse(std::string_view content);

  // The value of key in section, or nullptr when either is missing.
  const std::string* Find(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;

 private:
  std::map<std::string, Section, text::LessNoCase> sections_;
};

// Reads profile files through a small process-wide cache. Each Load checks the
// file's identity (device, inode), size and modification time, so a file that
// was edited or replaced since the last read is parsed anew; an unchanged file
// costs one stat. A missing or unreadable file gives nullptr.
class ProfileCache {
 public:
  static std::shared_ptr<const ProfileData> Load(const std::string& path);

  // Forgets every cached file (for tests, and after writing a file whose
  // modification time may not have moved).
  static void Reset();
};

}  // namespace tb
