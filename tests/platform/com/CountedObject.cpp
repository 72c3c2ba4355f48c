/*
 * Drops a reference and, at zero, notes the end in the test's counts before the object deletes
 * itself.
 */
#include "CountedObject.h"

namespace comtest {

std::uint32_t CountedObject::Release() {
  // Kept in a local, because no member may be read after the delete.
  const int left = --counts_.refs;
  if (left == 0) {
    counts_.destroyed = true;
    delete this;
  }
  return static_cast<std::uint32_t>(left);
}

}  // namespace comtest
