#pragma once

#include <cstdint>
#include <string_view>

// The value syntaxes shared by every INI reader of the plug-in. Each function
// takes the text of a present, non-empty value; what a missing or empty value
// means is decided by the caller (see CIni).
namespace tb {

// An optional minus sign and decimal digits, stopping at the first other
// character; text that starts with no digit gives 0. Values beyond the 32-bit
// range saturate. Hexadecimal is not recognised: "0x10" reads as 0.
int32_t ParseIntText(std::string_view text);

// The leading decimal number of the text, as the standard text-to-double
// conversion reads it (the rest is ignored, no number gives 0.0), narrowed
// to float; out-of-range values become the largest float of their sign.
float ParseFloatText(std::string_view text);

// One character: true for e, t, y (any case) and the digits 1-9. Longer text:
// true for "yes", "true", "enabled" (any case) or a leading number above 0.
bool ParseBoolText(std::string_view text);

}  // namespace tb
