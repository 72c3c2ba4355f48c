/*
 * Each typed read resolves its key through Key, which checks name and type against the table, and
 * then asks the INI for the value with the key's default as the fallback. Integer and Number
 * finish with BringIntoRange; the other reads have no range to apply. The reader keeps only a
 * reference to the INI, so the INI must outlive it.
 */
#include "skins/SkinSectionReader.h"

#include <stdexcept>

#include "settings/Colour.h"
#include "settings/ValueSyntax.h"

namespace tb {
namespace {

// Which declared types each reader serves.
bool Serves(SkinKeyType reader, SkinKeyType declared) {
  // Text and path readers cover several declared types because one CIni call reads them all. Other
  // readers need an exact match, so Integer on a kNumber key throws.
  switch (reader) {
    case SkinKeyType::kText:
      return declared == SkinKeyType::kText || declared == SkinKeyType::kTemplate ||
             declared == SkinKeyType::kFont || declared == SkinKeyType::kAction;
    case SkinKeyType::kPath:
      return declared == SkinKeyType::kPath || declared == SkinKeyType::kPicture ||
             declared == SkinKeyType::kSound;
    default:
      return reader == declared;
  }
}

}  // namespace

SkinSectionReader::SkinSectionReader(const CIni& ini, std::string section, SkinKeyTable keys,
                                     std::string skinFolder)
    : ini_(ini), section_(std::move(section)), keys_(keys), skinFolder_(std::move(skinFolder)) {}

const SkinKey& SkinSectionReader::Key(std::string_view name, SkinKeyType type) const {
  const SkinKey* key = FindSkinKey(keys_, name);
  if (key == nullptr || !Serves(type, key->type)) {
    throw std::logic_error("skin key '" + std::string(name) + "' is not declared with that type");
  }
  return *key;
}

std::int32_t SkinSectionReader::Integer(std::string_view name) const {
  const SkinKey& key = Key(name, SkinKeyType::kInteger);
  // The table keeps defaults as text, so the default is parsed first. The range comes last and
  // thus binds the default as well as the file's value.
  return BringIntoRange(key, ini_.GetInt(section_, key.name, ParseIntText(key.def)));
}

float SkinSectionReader::Number(std::string_view name) const {
  const SkinKey& key = Key(name, SkinKeyType::kNumber);
  return BringIntoRange(key, ini_.GetFloat(section_, key.name, ParseFloatText(key.def)));
}

bool SkinSectionReader::Boolean(std::string_view name) const {
  const SkinKey& key = Key(name, SkinKeyType::kBoolean);
  return ini_.GetBool(section_, key.name, ParseBoolText(key.def));
}

gfx::Colour SkinSectionReader::Colour(std::string_view name) const {
  const SkinKey& key = Key(name, SkinKeyType::kColour);
  // The default goes through ParseColour too, so the table may write it in the same syntax as a
  // skin.
  return ParseColour(ini_.GetString(section_, key.name, key.def));
}

std::string SkinSectionReader::Text(std::string_view name) const {
  const SkinKey& key = Key(name, SkinKeyType::kText);
  return ini_.GetString(section_, key.name, key.def);
}

std::string SkinSectionReader::Path(std::string_view name) const {
  const SkinKey& key = Key(name, SkinKeyType::kPath);
  return ini_.GetPath(section_, key.name, key.def, skinFolder_);
}

}  // namespace tb
