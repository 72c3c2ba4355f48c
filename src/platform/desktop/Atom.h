#pragma once

#include <cstdint>
#include <string_view>

// Global atoms: small numbers that stand for strings, shared by everybody on
// the desktop. Names match without regard to ASCII case; adding a name that
// exists counts one more reference to the same atom, and the atom goes when
// every reference is deleted.
namespace desktop {

using ATOM = std::uint16_t;

// The atom of the name, added when new; 0 for an empty name or a name longer
// than 255 characters, or when every atom number is in use.
ATOM GlobalAddAtom(std::string_view name);

// Drops one reference; the result is 0 on success and the atom itself when it
// did not exist, as the system reports it.
ATOM GlobalDeleteAtom(ATOM atom);

// The atom of the name, or 0 when there is none.
ATOM GlobalFindAtom(std::string_view name);

}  // namespace desktop
