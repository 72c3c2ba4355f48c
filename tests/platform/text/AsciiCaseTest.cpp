/*
 * Checks the text helpers that ignore case for ASCII letters only, so the bytes of other UTF-8
 * characters stay as they are and the offsets found fit the original string.
 */
#include "platform/text/AsciiCase.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(text::ToLowerAscii("MP3 \xC3\x96sterreich [Z]"), "mp3 \xC3\x96sterreich [z]");
  EXPECT_EQ(text::ToUpperAscii("tRaCk_\xC3\xA9"), "TRACK_\xC3\xA9");
  // '@' and '[' sit next to the upper-case letters and must not move.
  EXPECT_EQ(text::ToLowerAscii("@["), "@[");
}

TEST(AsciiCase, ComparesWithoutRegardToCase) {
  EXPECT_TRUE(text::EqualsNoCase("Config.INI", "config.ini"));
  EXPECT_FALSE(text::EqualsNoCase("config.ini", "config.in"));
  EXPECT_LT(text::CompareNoCase("abc", "ABD"), 0);
  // When one text is a prefix of the other, the longer one sorts after it.
  EXPECT_GT(text::CompareNoCase("abcd", "ABC"), 0);
  EXPECT_EQ(text::CompareNoCase("", ""), 0);
  EXPECT_TRUE(text::StartsWithNoCase("Previous.Artist", "previous."));
  EXPECT_FALSE(text::StartsWithNoCase("Prev", "previous."));
  EXPECT_TRUE(text::EndsWithNoCase("cover.PNG", ".png"));
}

TEST(AsciiCase, FindReturnsOffsetsValidInTheOriginal) {
  const std::string s = "\xC3\xA9<NAME> and <name>";
  EXPECT_EQ(text::FindNoCase(s, "<name>"), 2u);
  // The two-byte first character puts <NAME> at 2; a search from 3 skips it and finds <name> at
  // 13.
  EXPECT_EQ(text::FindNoCase(s, "<name>", 3), 13u);
  EXPECT_EQ(text::FindNoCase(s, "<none>"), std::string::npos);
  EXPECT_EQ(text::FindNoCase("ab", "abc"), std::string::npos);
  // An empty needle matches at the start offset, even when that equals the length.
  EXPECT_EQ(text::FindNoCase("ab", "", 2), 2u);
}

TEST(AsciiCase, MapKeysIgnoreCase) {
  std::map<std::string, int, text::LessNoCase> m{{"Popup", 1}};
  EXPECT_EQ(m.count("POPUP"), 1u);
  EXPECT_EQ(m.count("popups"), 0u);
}

}  // namespace
