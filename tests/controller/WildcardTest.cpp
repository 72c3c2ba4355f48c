/*
 * Checks wildcard matching with a table of patterns, where "*" stands for any run of characters,
 * even an empty one, and "?" for exactly one.
 */
#include "controller/Wildcard.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchWildcard, MatchesTheWholeText) {
  struct Case {
    const char* pattern;
    const char* text;
    bool expected;
  };
  // A semicolon is an ordinary character here: "mp3;2" matches itself.
  const Case cases[] = {
      {"mp*", "mp3", true},  {"m?3", "mp3", true},  {"m?3", "mp33", false}, {"mp3", "mp3", true},
      {"mp3", "mp", false},  {"*", "", true},       {"", "", true},         {"", "a", false},
      {"?", "", false},      {"*3", "mp3", true},   {"*a*b*", "xaybz", true}, {"*a*b", "xaybz", false},
      {"w*a", "wma", true},  {"w**a", "wa", true},  {"mp3;2", "mp3;2", true}, {"ogg", "mp3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(tb::MatchWildcard(c.pattern, c.text), c.expected) << c.pattern << " / " << c.text;
}

}  // namespace
