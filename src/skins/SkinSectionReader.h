#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gfx/Colour.h"
#include "settings/CIni.h"
#include "skins/SkinKeys.h"

namespace tb {

// Reads one section of a skin file through its key table: every read names
// a key of the table and gets the file's value, or the table's default when
// the key is missing, brought into the key's range. Reading a key that the
// table does not declare, or with the reader of another type, is a fault of
// the program and throws std::logic_error.
class SkinSectionReader {
 public:
  // skinFolder (ending in '/') is the base of relative paths.
  SkinSectionReader(const CIni& ini, std::string section, SkinKeyTable keys, std::string skinFolder = {});

  std::int32_t Integer(std::string_view name) const;
  float Number(std::string_view name) const;
  bool Boolean(std::string_view name) const;
  // The value as text, then parsed as a colour: a present, empty value is
  // NoColour, not the default.
  gfx::Colour Colour(std::string_view name) const;
  // Text, template, font and action keys.
  std::string Text(std::string_view name) const;
  // Path, picture and sound keys, read with CIni::GetPath against the skin
  // folder.
  std::string Path(std::string_view name) const;

 private:
  const SkinKey& Key(std::string_view name, SkinKeyType type) const;

  const CIni& ini_;
  std::string section_;
  SkinKeyTable keys_;
  std::string skinFolder_;
};

}  // namespace tb
