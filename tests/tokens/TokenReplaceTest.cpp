/*
 * Checks the two replacement functions underneath token expansion: one ignores ASCII letter case,
 * the other matches exactly and also moves a caller's list of byte positions along with the text.
 * Both return the number of replacements.
 */
#include "tokens/TokenReplace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ReplaceNoCase, MatchesEveryLetterCaseAndSkipsInsertedValues) {
  struct Case {
    const char* text;
    const char* token;
    const char* value;
    const char* expected;
    std::size_t count;
  };
  // Inserted text is not searched again: removing the inner token of "<Na<Name>me>" leaves a new
  // "<Name>" standing. An empty token matches nothing.
  const Case cases[] = {
      {"<Name> - <name> - <NAME> - <nAmE>", "<Name>", "x", "x - x - x - x", 4},
      {"no token here", "<Name>", "x", "no token here", 0},
      {"<Name>", "<Name>", "Title <Name> again", "Title <Name> again", 1},
      {"<Name><Name>", "<Name>", "<NAME>", "<NAME><NAME>", 2},
      {"a<Name>b", "<Name>", "", "ab", 1},
      {"<Na<Name>me>", "<Name>", "", "<Name>", 1},
      {"\xC3\xA9<Name>\xC3\xA9", "<Name>", "\xC3\xBC", "\xC3\xA9\xC3\xBC\xC3\xA9", 1},
      {"xABCyabcAbc", "abc", "-", "x-y--", 3},
      {"ab", "abc", "-", "ab", 0},
      {"text <Nam", "<Name>", "x", "text <Nam", 0},
      {"text", "", "x", "text", 0},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(tb::ReplaceNoCase(text, c.token, c.value), c.count) << c.text;
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(ReplaceNoCase, FoldsOnlyAsciiLetters) {
  // U+00C9 and U+00E9 differ in the second byte; only ASCII letters fold.
  std::string text = "<caf\xC3\xA9>";
  EXPECT_EQ(tb::ReplaceNoCase(text, "<CAF\xC3\x89>", "x"), 0u);
  // The first call left the text as it was, so this one still finds its match.
  EXPECT_EQ(tb::ReplaceNoCase(text, "<CAF\xC3\xA9>", "x"), 1u);
  EXPECT_EQ(text, "x");
}

TEST(ReplaceExact, MatchesCaseAndMovesTrackedPositions) {
  std::string text = "<\"A\">.<\"a\">.<\"A\">.";
  // The second token's start, a byte inside the third token, the end.
  std::vector<std::size_t> tracked = {6, 14, 18};
  EXPECT_EQ(tb::ReplaceExact(text, "<\"A\">", "long value", tracked), 2u);
  EXPECT_EQ(text, "long value.<\"a\">.long value.");
  EXPECT_EQ(tracked, (std::vector<std::size_t>{11, 27, 28}));
}

TEST(ReplaceExact, APositionAtAnOccurrenceMovesToTheStartOfItsValue) {
  std::string text = "xx<\"A\">yy<\"A\">";
  // Positions need not be sorted. The value is 4 bytes shorter than the token, so 9 becomes 5,
  // while 2, at the first occurrence, stays.
  std::vector<std::size_t> tracked = {9, 0, 2};
  EXPECT_EQ(tb::ReplaceExact(text, "<\"A\">", "v", tracked), 2u);
  EXPECT_EQ(text, "xxvyyv");
  EXPECT_EQ(tracked, (std::vector<std::size_t>{5, 0, 2}));
}

}  // namespace
