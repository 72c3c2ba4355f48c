/*
 * Runs tb::CTokenizer to its end over short texts and compares the collected fields.
 */
#include "settings/CTokenizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  tb::CTokenizer tokens(text, separators);
  std::vector<std::string> fields;
  std::string field;
  while (tokens.Next(field)) fields.push_back(field);
  EXPECT_FALSE(tokens.Next(field)) << "stays false once exhausted";
  return fields;
}

// The separators form a set of single bytes, not one string: ";," splits at either. Blanks stay in
// the fields, and with no separators the whole text is one field.
TEST(CTokenizer, SplitsAtAnySeparatorWithoutEmptyFields) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Split(",,a,,b,", ","), (V{"a", "b"}));
  EXPECT_EQ(Split("mp3, wma", ","), (V{"mp3", " wma"}));
  EXPECT_EQ(Split("ctrl+shift+f9", "+"), (V{"ctrl", "shift", "f9"}));
  EXPECT_EQ(Split("a;b,c", ";,"), (V{"a", "b", "c"}));
  EXPECT_EQ(Split("", ","), V{});
  EXPECT_EQ(Split(",,,", ","), V{});
  EXPECT_EQ(Split("abc", ""), (V{"abc"}));
  EXPECT_EQ(Split("\xC3\xA9\xFFx", "\xFF"), (V{"\xC3\xA9", "x"}));
}

}  // namespace
