// Feeds arbitrary bytes to the profile-file reader and to every value syntax.
// The first line of the input, when there is one, is also used as a section
// and key name so that lookups hit what the parser built.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/Colour.h"
#include "settings/CTokenizer.h"
#include "settings/ProfileFile.h"
#include "settings/ValueSyntax.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const auto data = tb::ProfileData::Parse(input);
  const std::string_view name = input.substr(0, input.find('\n'));
  if (const std::string* value = data.Find(name, name)) {
    (void)tb::ParseColour(*value);
    (void)tb::ParseBoolText(*value);
  }
  (void)tb::ParseColour(input);
  (void)tb::ParseIntText(input);
  (void)tb::ParseFloatText(input);
  (void)tb::ParseBoolText(input);
  tb::CTokenizer tokens(input, name.substr(0, 4));
  std::string field;
  while (tokens.Next(field)) {
  }
  return 0;
}
