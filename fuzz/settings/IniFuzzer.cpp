// Feeds arbitrary bytes to the profile-file reader, as a file's bytes are
// read (decoded by their byte-order mark first), and to every value syntax.
// The first line of the text, when there is one, is also used as a section
// and key name so that lookups hit what the parser built. Decoded text must
// encode back to bytes that decode to the same text, as a write-back relies
// on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/CTokenizer.h"
#include "settings/Colour.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileText.h"
#include "settings/ValueSyntax.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const tb::DecodedText decoded = tb::DecodeProfileText({reinterpret_cast<const char*>(bytes), size});
  const tb::DecodedText again = tb::DecodeProfileText(tb::EncodeProfileText(decoded.utf8, decoded.encoding));
  if (again.utf8 != decoded.utf8 || again.encoding != decoded.encoding) std::abort();

  const std::string_view input = decoded.utf8;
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
