/*
 * Keeps two maps in step, one from atom to name and reference count, the other from name to atom.
 * An entry is added to both on first use and leaves both with its last reference.
 */
#include "platform/desktop/AtomTable.h"

#include "platform/desktop/Desktop.h"

namespace desktop {

ATOM AtomTable::Add(std::string_view name) {
  if (name.empty() || name.size() > kMaxName) return 0;
  if (const auto it = byName_.find(name); it != byName_.end()) {
    ++byAtom_[it->second].references;
    return it->second;
  }
  // The counter is wider than ATOM because a 16-bit one would wrap after 0xFFFF and never end the
  // loop. The lowest free number wins, so a deleted atom's number is reused.
  for (unsigned candidate = kFirst; candidate <= 0xFFFF; ++candidate) {
    const auto atom = static_cast<ATOM>(candidate);
    if (byAtom_.contains(atom)) continue;
    byAtom_[atom] = Entry{std::string(name), 1};
    byName_[std::string(name)] = atom;
    return atom;
  }
  return 0;
}

ATOM AtomTable::Delete(ATOM atom) {
  const auto it = byAtom_.find(atom);
  if (it == byAtom_.end()) return atom;
  if (--it->second.references == 0) {
    // The name goes first, because erasing the entry destroys the string used as the key.
    byName_.erase(it->second.name);
    byAtom_.erase(it);
  }
  return 0;
}

ATOM AtomTable::Find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? 0 : it->second;
}

void AtomTable::Clear() {
  byAtom_.clear();
  byName_.clear();
}

ATOM GlobalAddAtom(std::string_view name) { return Desktop::Instance().Atoms().Add(name); }
ATOM GlobalDeleteAtom(ATOM atom) { return Desktop::Instance().Atoms().Delete(atom); }
ATOM GlobalFindAtom(std::string_view name) { return Desktop::Instance().Atoms().Find(name); }

}  // namespace desktop
