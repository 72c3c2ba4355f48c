/*
 * Reads colour texts through two name tables, hexadecimal prefixes and plain numbers. ParseColour
 * tries these forms in turn and gives some value for whatever text it gets, while IsColourText
 * uses the same tables and prefix test but accepts a text only when the whole of it fits one form.
 * Both skip leading spaces and tabs but not trailing ones, so "Red " is not found as a name.
 */
#include "settings/Colour.h"

#include <algorithm>
#include <array>

#include "platform/gfx/SysColour.h"
#include "platform/text/AsciiCase.h"
#include "settings/ValueSyntax.h"

namespace tb {
namespace {

struct NamedColour {
  std::string_view name;
  Colour value;
};

// The colour names skins and settings may use. "TEAL" is deliberately not the
// web's teal, and "FUCHIA" is the only spelling of that colour.
constexpr std::array<NamedColour, 16> kNamedColours{{
    {"WHITE", 0x00FFFFFF},
    {"BLACK", 0x00000000},
    {"NAVY", 0x00800000},
    {"GREEN", 0x00008000},
    {"RED", 0x000000FF},
    {"BROWN", 0x00000080},
    {"PURPLE", 0x00800080},
    {"ORANGE", 0x000080FF},
    {"YELLOW", 0x0000FFFF},
    {"LIME", 0x0000FF00},
    {"TEAL", 0x008A9200},
    {"AQUA", 0x00FFFF00},
    {"BLUE", 0x00FF0000},
    {"FUCHIA", 0x00FF00FF},
    {"GRAY", 0x00808080},
    {"SILVER", 0x00C0C0C0},
}};

struct SystemColourName {
  std::string_view name;
  int index;
};

// The indexes are what gfx::SysColour takes. Several names may share one, as COLOR_3DFACE and
// COLOR_BTNFACE do with 15.
constexpr std::array<SystemColourName, 33> kSystemColours{{
    {"COLOR_3DDKSHADOW", 21},
    {"COLOR_3DFACE", 15},
    {"COLOR_BTNFACE", 15},
    {"COLOR_3DHILIGHT", 20},
    {"COLOR_3DHIGHLIGHT", 20},
    {"COLOR_BTNHILIGHT", 20},
    {"COLOR_BTNHIGHLIGHT", 20},
    {"COLOR_3DLIGHT", 22},
    {"COLOR_3DSHADOW", 16},
    {"COLOR_BTNSHADOW", 16},
    {"COLOR_ACTIVEBORDER", 10},
    {"COLOR_ACTIVECAPTION", 2},
    {"COLOR_APPWORKSPACE", 12},
    {"COLOR_BACKGROUND", 1},
    {"COLOR_BTNTEXT", 18},
    {"COLOR_CAPTIONTEXT", 9},
    {"COLOR_GRADIENTACTIVECAPTION", 27},
    {"COLOR_GRADIENTINACTIVECAPTION", 28},
    {"COLOR_GRAYTEXT", 17},
    {"COLOR_HIGHLIGHT", 13},
    {"COLOR_HIGHLIGHTTEXT", 14},
    {"COLOR_HOTLIGHT", 26},
    {"COLOR_INACTIVEBORDER", 11},
    {"COLOR_INACTIVECAPTION", 3},
    {"COLOR_INACTIVECAPTIONTEXT", 19},
    {"COLOR_INFOBK", 24},
    {"COLOR_INFOTEXT", 23},
    {"COLOR_MENU", 4},
    {"COLOR_MENUTEXT", 7},
    {"COLOR_SCROLLBAR", 0},
    {"COLOR_WINDOW", 5},
    {"COLOR_WINDOWFRAME", 6},
    {"COLOR_WINDOWTEXT", 8},
}};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

const NamedColour* FindNamed(std::string_view text) {
  for (const auto& entry : kNamedColours) {
    if (text::EqualsNoCase(text, entry.name)) return &entry;
  }
  return nullptr;
}

// The digit's value from 0 to 15 in either case, or -1 for another character, which callers use as
// the end or refusal of a number.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = text::ToLowerAscii(c);
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// The number of characters to skip before the hexadecimal digits; 0 means that the text has no
// such prefix.
size_t PrefixLength(std::string_view text) {
  if (text.starts_with('#')) return 1;
  if (text.starts_with("&H") || text.starts_with("&h") || text.starts_with("0x") || text.starts_with("0X")) {
    return 2;
  }
  return 0;
}

// RRGGBB rearranged as BBGGRR and read as one hexadecimal number that stops
// at the first character that is not a hexadecimal digit.
Colour ParseHexTriplet(std::string_view rgb) {
  // The caller must pass exactly six characters. "FF8000" becomes "0080FF" and so 0x000080FF, the
  // value of ORANGE. The reordering comes before the reading, so a bad character cuts off what
  // follows it in the new order: "12345G" becomes "5G3412" and gives 5.
  const std::array<char, 6> bgr{rgb[4], rgb[5], rgb[2], rgb[3], rgb[0], rgb[1]};
  Colour value = 0;
  for (const char c : bgr) {
    const int digit = HexDigit(c);
    if (digit < 0) break;
    value = value * 16 + static_cast<Colour>(digit);
  }
  return value;
}

const SystemColourName* FindSystem(std::string_view text) {
  for (const auto& entry : kSystemColours) {
    if (text::EqualsNoCase(text, entry.name)) return &entry;
  }
  return nullptr;
}

}  // namespace

Colour ParseColour(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (text.empty()) return NoColour;
  // Both tables hold only names that begin with a letter, so other texts skip the search.
  if (IsLetter(text.front())) {
    if (const auto* named = FindNamed(text)) return named->value;
  }
  if (const size_t prefix = PrefixLength(text); prefix > 0) {
    const std::string_view rest = text.substr(prefix);
    // Only the length is checked here; "#FFF" gives NoColour.
    return rest.size() == 6 ? ParseHexTriplet(rest) : NoColour;
  }
  if (IsLetter(text.front())) {
    if (const auto* system = FindSystem(text)) return gfx::SysColour(system->index);
    return 0;
  }
  // What is left starts with neither a letter nor a prefix, so it is read as a number already in
  // 0x00BBGGRR order: "65280" is 0x0000FF00, LIME.
  return static_cast<Colour>(ParseIntText(text));
}

bool IsColourText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (text.empty()) return false;
  if (FindNamed(text) != nullptr || FindSystem(text) != nullptr) return true;
  if (const size_t prefix = PrefixLength(text); prefix > 0) {
    const std::string_view rest = text.substr(prefix);
    // Stricter than ParseColour, which still gives a value for six characters that are not all
    // hexadecimal digits.
    return rest.size() == 6 && std::all_of(rest.begin(), rest.end(), [](char c) { return HexDigit(c) >= 0; });
  }
  if (text.front() == '-') text.remove_prefix(1);
  // The test for empty text comes after the sign is taken off, because all_of is true for an empty
  // range and a lone "-" would otherwise pass.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace tb
