/*
 * Fixes how tb::ParseColour reads each notation into a number with red in the lowest byte, and how
 * tb::IsColourText differs from it. Parsing is lenient and gives a number even for partly bad
 * text, while the second function accepts only text that is a colour as a whole.
 */
#include "settings/Colour.h"

#include <gtest/gtest.h>

#include "platform/gfx/SysColour.h"

namespace {

// "#12345G" is rearranged to "5G3412" and read up to the G, which gives 5; "#GG3456" becomes
// "5634GG" and gives 0x5634. Hex text of the wrong length gives NoColour, but an unknown word
// gives 0.
TEST(ParseColour, ReadsEveryNotation) {
  struct Case {
    const char* text;
    tb::Colour expected;
  };
  const Case cases[] = {
      {"#FF8000", 0x000080FF},      {"&HFF8000", 0x000080FF},   {"&hff8000", 0x000080FF},
      {"0xFF8000", 0x000080FF},     {"0XFF8000", 0x000080FF},   {"#F80", tb::NoColour},
      {"#", tb::NoColour},          {"#FF80001", tb::NoColour}, {"", tb::NoColour},
      {"   ", tb::NoColour},        {"red", 0x000000FF},        {"Red", 0x000000FF},
      {"  RED", 0x000000FF},        {"grey", 0},                {"maroon", 0},
      {"Teal", 0x008A9200},         {"fuchia", 0x00FF00FF},     {"16777215", 0x00FFFFFF},
      {"-1", tb::NoColour},         {"12abc", 12},              {"255", 0x000000FF},
      // After rearranging to BBGGRR the reading stops at the first non-digit.
      {"#12345G", 0x00000005},      {"#GG3456", 0x00005634},
  };
  for (const auto& c : cases) EXPECT_EQ(tb::ParseColour(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseColour, ResolvesSystemColourNamesInAnyCase) {
  EXPECT_EQ(tb::ParseColour("COLOR_WINDOW"), gfx::SysColour(5));
  EXPECT_EQ(tb::ParseColour("color_window"), gfx::SysColour(5));
  EXPECT_EQ(tb::ParseColour("COLOR_BTNHILIGHT"), gfx::SysColour(20));
  EXPECT_EQ(tb::ParseColour("COLOR_3DHIGHLIGHT"), gfx::SysColour(20));
  EXPECT_EQ(tb::ParseColour("COLOR_SCROLLBAR"), gfx::SysColour(0));
  EXPECT_EQ(tb::ParseColour("COLOR_GRADIENTINACTIVECAPTION"), gfx::SysColour(28));
  EXPECT_EQ(tb::ParseColour("COLOR_NOSUCH"), 0u);
}

}  // namespace

// "12px" fails here although ParseColour reads such text as its leading number, and "-1" passes
// although it parses to NoColour.
TEST(IsColourText, OnlyTextThatParsesWhole) {
  const struct {
    const char* text;
    bool colour;
  } cases[] = {
      {"Red", true},          {"fuchia", true},     {"COLOR_3DFACE", true}, {"#12aBcD", true},
      {"&H000000", true},     {"0xFFFFFF", true},   {"255", true},          {"-1", true},
      {" Navy", true},        {"grey", false},      {"maroon", false},      {"#12345", false},
      {"#1234567", false},    {"#12345G", false},   {"12px", false},        {"", false},
      {"-", false},           {"+5", false},        {"COLOR_NOPE", false},
  };
  for (const auto& c : cases) EXPECT_EQ(tb::IsColourText(c.text), c.colour) << c.text;
}
