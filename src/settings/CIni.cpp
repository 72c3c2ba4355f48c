/*
 * Turns section and key lookups into typed values. Each read gets the parsed file from Data, which
 * prefers a pinned version to the cache, and looks the key up there; the typed reads then pass the
 * text to a parser. A Snapshot sets and restores the pin, so it must not outlive its CIni.
 */
#include "settings/CIni.h"

#include "settings/PathLookup.h"
#include "settings/ProfileFile.h"
#include "settings/ValueSyntax.h"

namespace tb {

CIni::CIni(std::string path) : path_(std::move(path)) {}

CIni::~CIni() = default;

std::shared_ptr<const ProfileData> CIni::Data() const {
  return pinned_ ? pinned_ : ProfileCache::Load(path_);
}

// The returned pointer points into the data that holder shares, so the caller must keep holder for
// as long as it uses the value.
const std::string* CIni::Find(std::string_view section, std::string_view key,
                              std::shared_ptr<const ProfileData>& holder) const {
  holder = Data();
  return holder ? holder->Find(section, key) : nullptr;
}

bool CIni::HasSection(std::string_view section) const {
  const auto data = Data();
  return data && data->HasSection(section);
}

std::string CIni::GetString(std::string_view section, std::string_view key, std::string_view def) const {
  std::string out;
  GetString(section, key, out, def);
  return out;
}

void CIni::GetString(std::string_view section, std::string_view key, std::string& out,
                     std::string_view def) const {
  std::shared_ptr<const ProfileData> holder;
  const std::string* value = Find(section, key, holder);
  // The conditional builds a new string before out is assigned, so def may be a view of out
  // itself.
  out = value ? *value : std::string(def);
}

template <typename T>
T CIni::ReadTyped(std::string_view section, std::string_view key, T def, T (*parse)(std::string_view)) const {
  std::shared_ptr<const ProfileData> holder;
  const std::string* value = Find(section, key, holder);
  // Only a missing or empty value gives def; other text goes to parse, whose result stands even
  // for malformed text.
  return (value && !value->empty()) ? parse(*value) : def;
}

int32_t CIni::GetInt(std::string_view section, std::string_view key, int32_t def) const {
  return ReadTyped(section, key, def, ParseIntText);
}

float CIni::GetFloat(std::string_view section, std::string_view key, float def) const {
  return ReadTyped(section, key, def, ParseFloatText);
}

bool CIni::GetBool(std::string_view section, std::string_view key, bool def) const {
  return ReadTyped(section, key, def, ParseBoolText);
}

Colour CIni::GetColour(std::string_view section, std::string_view key, Colour def) const {
  return ReadTyped(section, key, def, ParseColour);
}

std::string CIni::GetPath(std::string_view section, std::string_view key, std::string_view def,
                          std::string_view base) const {
  std::string value = GetString(section, key, def);
  // With base "/skins/a/", the value ".\bg.png" becomes "/skins/a/.\bg.png" and then
  // "/skins/a/./bg.png". The default takes the same steps.
  if (!value.empty() && value.front() == '.') value.insert(0, base);
  return ResolvePathNoCase(ToForwardSlashes(std::move(value)));
}

// The earlier pin is kept so that snapshots can nest: the inner one loads the file anew, and its
// end brings back the outer one's version. They must therefore end in the reverse order of their
// making.
CIni::Snapshot::Snapshot(const CIni& ini) : ini_(ini), previous_(ini.pinned_) {
  ini_.pinned_ = ProfileCache::Load(ini_.path_);
}

CIni::Snapshot::~Snapshot() { ini_.pinned_ = previous_; }

}  // namespace tb
