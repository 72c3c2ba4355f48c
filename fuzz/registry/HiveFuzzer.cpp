// Feeds arbitrary bytes to the registry store's reader. A store that reads
// must write back to text that reads as the same store: what the registry
// saves is exactly what it loads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/registry/Hive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const auto parsed = registry::Hive::Parse(input);
  if (const auto* hive = std::get_if<registry::Hive>(&parsed)) {
    const auto again = registry::Hive::Parse(hive->Serialize());
    const auto* reread = std::get_if<registry::Hive>(&again);
    if (reread == nullptr || !(*reread == *hive)) std::abort();
  }
  return 0;
}
