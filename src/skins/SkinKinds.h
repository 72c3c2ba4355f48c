#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "settings/CIni.h"
#include "skins/CSkinObjectBase.h"
#include "skins/SkinKeys.h"
#include "skins/SkinObjectType.h"

// The twelve kinds of skin object in the order they are drawn: each with the
// key of section "Objects" that counts its sections, the name its numbered
// sections start with ("Text" for "Text 1", "Text 2" ...), its loader and the
// table of its keys.
//
// Adding a kind: give its class a FromIni that reads through a key table
// (SkinSectionReader) and a static KeyTable, and fill in its row here; the
// loading, the checker and the test of docs/skins.md then know it.
namespace tb {

// The section that holds the count keys.
inline constexpr std::string_view kObjectsSection = "Objects";

// The most sections of one kind a skin may count: a larger count is read as
// this, so a broken count cannot make a load build objects without end.
inline constexpr int kMaxObjectsPerKind = 1000;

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
  // The keys of the kind's sections; null together with the loader.
  SkinKeyTable (*keys)();
  // Debugging mode outlines the boxes of objects of this kind.
  bool outlinedWhenDebugging;
  // The largest count read for the kind.
  int maxCount = kMaxObjectsPerKind;
};

const std::array<SkinKind, kSkinObjectKinds>& SkinKindsInDrawOrder();

// The section of object number (from 1) of a kind: "Text 1".
std::string SkinSectionName(const SkinKind& kind, int number);

// The kind's count from section "Objects", brought into 0 ... maxCount
// (0 or less reads no section).
int SkinObjectCount(const CIni& ini, const SkinKind& kind);

// The kind of a type.
const SkinKind& KindOf(SkinObjectType type);

}  // namespace tb
