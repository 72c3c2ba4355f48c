/*
 * Keeps one set for the process and refills it by collecting names in a local set that replaces
 * the old one at the end.
 */
#include "tokens/FieldNameSet.h"

#include "host/HostFieldInfo.h"

namespace tb {

FieldNameSet& FieldNameSet::Instance() {
  static FieldNameSet instance;
  return instance;
}

void FieldNameSet::Reset() { Instance().names_.clear(); }

void FieldNameSet::Fill(const HostFieldInfo& info) {
  std::set<std::string, text::LessNoCase> names;
  const std::int32_t count = info.Count();
  // Names that differ only in ASCII case are kept once, as the set's ordering treats them as
  // equal.
  for (std::int32_t i = 0; i < count; ++i) names.insert(info.Field(i).Name());
  names_ = std::move(names);
}

}  // namespace tb
