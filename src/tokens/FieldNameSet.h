#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/text/AsciiCase.h"

// The host's database field names, read from the host once per process so
// that checking a field token's name costs no host call after the first.
// Names compare ignoring the case of ASCII letters. Touched only on the
// host's UI thread.
namespace tb {

class HostFieldInfo;

class FieldNameSet {
 public:
  static FieldNameSet& Instance();

  // Forgets the names, so that the next check reads them again (tests).
  static void Reset();

  bool Empty() const { return names_.empty(); }
  bool Contains(std::string_view name) const { return names_.contains(name); }

  // Reads every field's name from info. The names are taken only when all of
  // them could be read: a host failure (raised as com::ComError, E_POINTER
  // for a null info or field) leaves the set as it was, so a half-read list
  // never makes known fields look unknown.
  void Fill(const HostFieldInfo& info);

 private:
  std::set<std::string, text::LessNoCase> names_;
};

}  // namespace tb
