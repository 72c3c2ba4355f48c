#include "tokens/Escapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(DecodeEscapes, DecodesEachKindOfSequence) {
  struct Case {
    std::string templ;
    std::string expected;
  };
  const Case cases[] = {
      {"a\\tb\\\\c", "a\tb\\c"},
      {"\\n\\r\\t\\v\\a\\b\\f", "\n\r\t\v\a\b\f"},
      {"\\q\\\"\\<Name\\>", "q\"<Name>"},
      {"\\1\\9", "19"},
      {"\\x41\\x62!", "Ab!"},
      {"\\x4A\\x4a", "JJ"},
      {"ab\\x0cd", "ab\xC3\x8D"},
      {"\\x141", "A"},
      {"\\0101\\0102", "AB"},
      {"\\0418", "!8"},
      {"\\x7g", "\x07g"},
      {"tail\\", "tail"},
      {"plain text", "plain text"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(tb::DecodeEscapes(c.templ), c.expected) << c.templ;
}

// Numbers from 128 on are the characters U+0080 to U+00FF, UTF-8 encoded,
// so the text stays valid UTF-8 (the code page of the system's text).
TEST(DecodeEscapes, NumbersAbove127AreCharactersInUtf8) {
  struct Case {
    std::string templ;
    std::string expected;
  };
  const Case cases[] = {
      {"caf\\xE9", "caf\xC3\xA9"},      {"caf\\xe9!", "caf\xC3\xA9!"}, {"\\0351", "\xC3\xA9"},
      {"\\x7F", "\x7F"},                 {"\\x80", "\xC2\x80"},          {"\\xFF", "\xC3\xBF"},
      {"\\xA9 2026", "\xC2\xA9 2026"}, {"\\x1E9", "\xC3\xA9"},        {"\\0377", "\xC3\xBF"},
  };
  for (const Case& c : cases) EXPECT_EQ(tb::DecodeEscapes(c.templ), c.expected) << c.templ;
}

TEST(DecodeEscapes, AZeroByteEndsTheText) {
  struct Case {
    std::string templ;
    std::string expected;
  };
  const Case cases[] = {
      {"ab\\0cd", "ab"},
      {"ab\\xzz", "ab"},
      {"ab\\x00zz", "ab"},
      {"ab\\000", "ab"},
      {"ab\\08", "ab"},
      {"ab\\x100!", "ab"},
      {"ab\\0400", "ab"},
      {"ab\0cd"s, "ab"},
      {"ab\\\0cd"s, "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(tb::DecodeEscapes(c.templ), c.expected) << c.templ;
}

TEST(DecodeEscapes, OverflowingNumbersKeepTheirLowestEightBits) {
  struct Case {
    std::string templ;
    std::string expected;
  };
  const Case cases[] = {
      // 0x123456789ABCDEF41 needs 65 bits; its lowest eight are 0x41.
      {"\\x123456789ABCDEF41!", "A!"},
      {"\\xFFFFFFFFFFFFFFFF42", "B"},
      // Octal digits wrap the same way: the last three give 0101 = 'A'.
      {"\\077777777777777777101.", "A."},
      {"\\x1000000000000000000", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(tb::DecodeEscapes(c.templ), c.expected) << c.templ;
}

TEST(DecodeEscapes, CutsLongTemplatesBeforeDecoding) {
  const std::string exact(tb::kMaxTemplateLength, 'a');
  EXPECT_EQ(tb::DecodeEscapes(exact + "bcd"), exact);

  // The cut falls between a backslash and its letter: the backslash is then
  // the last byte and is dropped.
  const std::string prefix(tb::kMaxTemplateLength - 1, 'a');
  EXPECT_EQ(tb::DecodeEscapes(prefix + "\\t"), prefix);

  // Escapes shorten the text only after the cut.
  std::string escaped;
  for (std::size_t i = 0; i < tb::kMaxTemplateLength / 2; ++i) escaped += "\\t";
  EXPECT_EQ(tb::DecodeEscapes(escaped + "\\t\\t"), std::string(tb::kMaxTemplateLength / 2, '\t'));
}

}  // namespace
