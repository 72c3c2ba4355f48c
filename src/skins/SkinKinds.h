#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "settings/CIni.h"
#include "skins/CSkinObjectBase.h"
#include "skins/SkinObjectType.h"

// The twelve kinds of skin object in the order they are drawn: each with the
// key of section "Objects" that counts its sections, the name its numbered
// sections start with ("Text" for "Text 1", "Text 2" ...), and its loader.
namespace tb {

// Reads one numbered section (INI, section name, skin folder); null when the
// section describes no object of the kind.
using SkinObjectLoader = std::shared_ptr<CSkinObjectBase> (*)(const CIni&, const std::string&, const std::string&);

struct SkinKind {
  SkinObjectType type;
  // What the kind is called in messages and listings ("gradient fill").
  std::string_view name;
  std::string_view countKey;
  std::string_view sectionName;
  // Null for the kinds whose objects are not built yet: their sections are
  // not read and their lists stay empty.
  SkinObjectLoader loader;
  // Debugging mode outlines the boxes of objects of this kind.
  bool outlinedWhenDebugging;
};

const std::array<SkinKind, kSkinObjectKinds>& SkinKindsInDrawOrder();

// The section of object number (from 1) of a kind: "Text 1".
std::string SkinSectionName(const SkinKind& kind, int number);

// The kind of a type.
const SkinKind& KindOf(SkinObjectType type);

}  // namespace tb
