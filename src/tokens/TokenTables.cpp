#include "tokens/TokenTables.h"

#include <array>

namespace tb {

namespace {

// Each replacement is split into two literals so that its digits are not
// read as part of the hexadecimal escape.
// clang-format off
constexpr std::array<TokenText, 16> kColourTokens{{
    {"<white>", "\x03" "00"},
    {"<black>", "\x03" "01"},
    {"<navy>", "\x03" "02"},
    {"<green>", "\x03" "03"},
    {"<red>", "\x03" "04"},
    {"<brown>", "\x03" "05"},
    {"<purple>", "\x03" "06"},
    {"<orange>", "\x03" "07"},
    {"<yellow>", "\x03" "08"},
    {"<lime>", "\x03" "09"},
    {"<teal>", "\x03" "10"},
    {"<aqua>", "\x03" "11"},
    {"<blue>", "\x03" "12"},
    {"<fuschia>", "\x03" "13"},
    {"<gray>", "\x03" "14"},
    {"<silver>", "\x03" "15"},
}};
// clang-format on

}  // namespace

std::span<const TokenText> ColourTokens() { return kColourTokens; }

}  // namespace tb
