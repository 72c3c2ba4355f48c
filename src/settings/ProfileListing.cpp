/*
 * Walks a profile file's text once and records its section and key lines in file order, each
 * marked with whether the readers would skip it. The marking follows the same first-one-wins rules
 * as ProfileData::Parse, so a change to the rules there has to be made here too. The lookup then
 * returns the first unmarked match.
 */
#include "settings/ProfileListing.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/text/AsciiCase.h"
#include "settings/ProfileFile.h"

namespace tb {

std::vector<ProfileEntry> ListProfile(std::string_view content) {
  std::vector<ProfileEntry> entries;
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  std::set<std::string, text::LessNoCase> sections;
  // Both halves are lower-cased before insertion because std::pair compares its strings exactly,
  // and "Skin" and "skin" have to collide.
  std::set<std::pair<std::string, std::string>> keys;
  std::string section;
  bool inSection = false;
  bool sectionIgnored = false;
  for (int number = 1; !content.empty(); ++number) {
    const std::size_t eol = content.find('\n');
    const ProfileLine line = ClassifyProfileLine(content.substr(0, eol));
    content.remove_prefix(eol == std::string_view::npos ? content.size() : eol + 1);
    if (line.kind == ProfileLine::Kind::Section) {
      section = std::string(line.name);
      inSection = true;
      sectionIgnored = !sections.insert(section).second;
      entries.push_back({number, section, {}, {}, sectionIgnored});
    } else if (line.kind == ProfileLine::Kind::Key) {
      // Keys before the first section stay out of the set. Filed under the empty name, they would
      // make the first such key of a later "[]" section look repeated.
      const bool repeated =
          inSection && !keys.emplace(text::ToLowerAscii(section), text::ToLowerAscii(line.name)).second;
      entries.push_back({number, section, std::string(line.name), std::string(ProfileValue(line.value)),
                         !inSection || sectionIgnored || repeated});
    }
  }
  return entries;
}

const ProfileEntry* FindProfileEntry(const std::vector<ProfileEntry>& entries, std::string_view section,
                                     std::string_view key) {
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const ProfileEntry& entry) {
    return !entry.ignored && text::EqualsNoCase(entry.section, section) && text::EqualsNoCase(entry.key, key);
  });
  // The pointer leads into the caller's vector and lasts only until that vector is changed or
  // destroyed.
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace tb
