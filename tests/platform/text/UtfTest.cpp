/*
 * Checks the conversions between UTF-8, UTF-16 and UTF-32 on valid text and on malformed text,
 * where bad input turns into U+FFFD and the rest is kept. Two tables drive the parameterised
 * tests, and their name field becomes the test name.
 */
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class RoundTrip : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(RoundTrip, ConvertsBothWays) {
  const auto& c = GetParam();
  EXPECT_EQ(text::Utf8ToUtf16(c.utf8), c.utf16);
  EXPECT_EQ(text::Utf16ToUtf8(c.utf16), c.utf8);
}

// The embedded NUL case passes a length of 3, because a string built from the bare literal would
// stop at the NUL and hold just the a.
INSTANTIATE_TEST_SUITE_P(
    Text, RoundTrip,
    ::testing::Values(Utf8Case{"empty", "", u""}, Utf8Case{"ascii", "Abc 123", u"Abc 123"},
                      Utf8Case{"latin1", "Bj\xC3\xB6rk", u"Bj\u00F6rk"},
                      Utf8Case{"threeByte", "\xE2\x82\xAC", u"\u20AC"},
                      Utf8Case{"surrogatePair", "\xF0\x9F\x8E\xB5", u"\U0001F3B5"},
                      Utf8Case{"embeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
    [](const auto& p) { return std::string(p.param.name); });

struct BadUtf8 {
  const char* name;
  std::string in;
  std::u16string expected;
};

class MalformedUtf8 : public ::testing::TestWithParam<BadUtf8> {};

TEST_P(MalformedUtf8, BecomesReplacementAndKeepsTheRest) {
  EXPECT_EQ(text::Utf8ToUtf16(GetParam().in), GetParam().expected);
}

// One U+FFFD stands for each rejected byte, not for each broken sequence: the truncated E2 82
// gives two, the encoded surrogate ED A0 80 three and F4 90 80 80 four.
INSTANTIATE_TEST_SUITE_P(
    Text, MalformedUtf8,
    ::testing::Values(BadUtf8{"strayContinuation", "a\x80z", u"a\uFFFDz"},
                      BadUtf8{"truncatedAtEnd", "a\xE2\x82", u"a\uFFFD\uFFFD"},
                      BadUtf8{"overlong", "\xC0\xAF!", u"\uFFFD\uFFFD!"},
                      BadUtf8{"encodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      BadUtf8{"aboveMax", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      BadUtf8{"latin1Byte", "caf\xE9", u"caf\uFFFD"},
                      BadUtf8{"brokenSequenceThenAscii", "\xE2(x", u"\uFFFD(x"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Utf16ToUtf8, LoneSurrogatesBecomeReplacement) {
  const std::u16string lone{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape \xBD.
  EXPECT_EQ(text::Utf16ToUtf8(lone), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  const std::u16string highAtEnd{u'x', char16_t(0xDBFF)};
  EXPECT_EQ(text::Utf16ToUtf8(highAtEnd), "x\xEF\xBF\xBD");
}

TEST(Utf8ToUtf32, DecodesCodePoints) {
  EXPECT_EQ(text::Utf8ToUtf32("a\xC3\xB6\xF0\x9F\x8E\xB5\xFF"), (std::u32string{U'a', 0xF6, 0x1F3B5, 0xFFFD}));
}

}  // namespace
