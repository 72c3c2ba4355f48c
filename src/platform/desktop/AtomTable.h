#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/desktop/Atom.h"
#include "platform/text/AsciiCase.h"

// The desktop core's book of global atoms; Atom.h is its interface.
namespace desktop {

class AtomTable {
 public:
  // String atoms are numbered from 0xC000, as the system numbers them.
  static constexpr ATOM kFirst = 0xC000;
  static constexpr size_t kMaxName = 255;

  ATOM Add(std::string_view name);
  ATOM Delete(ATOM atom);
  ATOM Find(std::string_view name) const;
  void Clear();

 private:
  struct Entry {
    std::string name;
    int references = 0;
  };
  std::map<ATOM, Entry> byAtom_;
  std::map<std::string, ATOM, text::LessNoCase> byName_;
};

}  // namespace desktop
