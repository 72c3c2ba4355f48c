/*
 * Converts GUIDs between text and binary fields, and hashes them. Parse strips optional braces,
 * checks the dashes and reads each hex group at its fixed offset. ToString writes the braced form,
 * which Parse accepts back.
 */
#include "platform/com/Guid.h"

#include <cstdio>

namespace com {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the given number of hex digits at text[pos] into an unsigned value.
std::optional<std::uint32_t> ReadHex(std::string_view text, size_t pos, size_t digits) {
  // The caller makes sure the digits lie inside text; eight of them just fill the 32 bits.
  std::uint32_t value = 0;
  for (size_t i = 0; i < digits; ++i) {
    const int v = HexValue(text[pos + i]);
    if (v < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(v);
  }
  return value;
}

}  // namespace

std::optional<Guid> Guid::Parse(std::string_view text) {
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return std::nullopt;
    // Without its braces the text has the same offsets as the bare form.
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return std::nullopt;
  for (size_t dash : {8u, 13u, 18u, 23u}) {
    if (text[dash] != '-') return std::nullopt;
  }
  Guid g;
  const auto d1 = ReadHex(text, 0, 8);
  const auto d2 = ReadHex(text, 9, 4);
  const auto d3 = ReadHex(text, 14, 4);
  if (!d1 || !d2 || !d3) return std::nullopt;
  g.data1 = *d1;
  g.data2 = static_cast<std::uint16_t>(*d2);
  g.data3 = static_cast<std::uint16_t>(*d3);
  // Starts of the byte pairs; the step from 21 to 24 skips the dash at 23.
  static constexpr std::array<size_t, 8> kBytePos = {19, 21, 24, 26, 28, 30, 32, 34};
  for (size_t i = 0; i < kBytePos.size(); ++i) {
    const auto b = ReadHex(text, kBytePos[i], 2);
    if (!b) return std::nullopt;
    g.data4[i] = static_cast<std::uint8_t>(*b);
  }
  return g;
}

std::string Guid::ToString() const {
  // The braced form takes 38 characters plus the terminator.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3,
                data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
  return buffer;
}

std::size_t GuidHash::operator()(const Guid& g) const {
  // The three fields land in separate bits, so none overwrites another.
  std::uint64_t h = (std::uint64_t{g.data1} << 32) ^ (std::uint64_t{g.data2} << 16) ^ g.data3;
  // Multiplying before each XOR makes the order of the bytes count.
  for (std::uint8_t b : g.data4) h = h * 1099511628211ull ^ b;
  return static_cast<std::size_t>(h);
}

}  // namespace com
