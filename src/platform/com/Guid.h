#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A 128-bit globally unique identifier: class ids, interface ids, type library
// ids and application ids are all GUIDs. The string form is the registry's:
// braced, upper-case hexadecimal, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
namespace com {

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  // Reads the braced form or the same 36 characters without braces; hex
  // digits of either case. Anything else (a missing or misplaced dash, a
  // stray character, a lone brace) gives no value.
  static std::optional<Guid> Parse(std::string_view text);

  // The braced, upper-case form.
  std::string ToString() const;

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};

using IID = Guid;
using CLSID = Guid;

constexpr Guid kNullGuid{};

struct GuidHash {
  std::size_t operator()(const Guid& g) const;
};

}  // namespace com
