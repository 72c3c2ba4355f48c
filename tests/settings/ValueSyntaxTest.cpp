/*
 * Checks, table by table, how setting text becomes a bool, an integer or a float. Unreadable text
 * gives false or zero, and numbers out of range end at the nearest limit instead of wrapping.
 */
#include "settings/ValueSyntax.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ParseBoolText, FollowsTheOneCharacterAndWordRules) {
  struct Case {
    const char* text;
    bool expected;
  };
  // Longer text counts as true when it is a whole accepted word or a number above zero: 10 and 02
  // are true, -5 is false, and yess is not accepted as yes.
  const Case cases[] = {
      {"Y", true},    {"t", true},      {"E", true},     {"7", true},     {"n", false},  {"0", false},
      {"x", false},   {"Yes", true},    {"TRUE", true},  {"Enabled", true}, {"3", true}, {"10", true},
      {"no", false},  {"on", false},    {"-5", false},   {"off", false},  {"false", false},
      {"disabled", false}, {"-1", false}, {"02", true}, {"yess", false},
  };
  for (const auto& c : cases) EXPECT_EQ(tb::ParseBoolText(c.text), c.expected) << c.text;
}

TEST(ParseIntText, ReadsLeadingDecimalNumber) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  // Reading stops at the first character that is no digit, so 0x10 gives 0. A minus sign is
  // accepted, but a plus sign is not.
  const Case cases[] = {
      {"12px", 12},          {"-40", -40},         {"px", 0},           {"0x10", 0},
      {"+5", 0},             {"-", 0},             {"007", 7},          {"2147483647", 2147483647},
      {"99999999999", std::numeric_limits<int32_t>::max()},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"-99999999999", std::numeric_limits<int32_t>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(tb::ParseIntText(c.text), c.expected) << c.text;
}

TEST(ParseFloatText, ReadsLeadingNumberAndNarrows) {
  struct Case {
    const char* text;
    float expected;
  };
  // Unlike the integer form, a leading plus is accepted. 1e300 fits a double but not a float, and
  // 1e99999 exceeds both; each ends at the largest float.
  const Case cases[] = {
      {"0.75", 0.75F}, {"abc", 0.0F}, {"1.5s", 1.5F}, {"-2", -2.0F}, {"+3.25", 3.25F}, {"1e3", 1000.0F},
      {"1e300", std::numeric_limits<float>::max()}, {"-1e300", std::numeric_limits<float>::lowest()},
      {"1e99999", std::numeric_limits<float>::max()},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(tb::ParseFloatText(c.text), c.expected) << c.text;
}

}  // namespace
