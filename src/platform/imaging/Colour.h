#pragma once

#include <cstdint>

// Colours as the plug-in writes them everywhere: 0x00BBGGRR, red in the
// lowest byte; 0xFFFFFFFF means "no colour".
namespace imaging {

using Colour = std::uint32_t;

inline constexpr Colour kNoColour = 0xFFFFFFFF;

constexpr Colour MakeColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
constexpr std::uint8_t RedOf(Colour c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GreenOf(Colour c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(Colour c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

}  // namespace imaging
