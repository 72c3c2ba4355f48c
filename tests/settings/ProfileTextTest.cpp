/*
 * Checks the decoding of settings files to UTF-8 and the way back, for plain text and for each
 * byte-order mark, and then what damaged UTF-16 turns into.
 */
#include "settings/ProfileText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tb::TextEncoding;

// The text in utf8 has no byte-order mark; the encoding field alone remembers that there was one.
struct TextCase {
  const char* name;
  std::string bytes;
  std::string utf8;
  TextEncoding encoding;
};

class ProfileText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ProfileText, DecodesByTheByteOrderMarkAndEncodesBackToTheSameBytes) {
  const TextCase& c = GetParam();
  const tb::DecodedText decoded = tb::DecodeProfileText(c.bytes);
  EXPECT_EQ(decoded.utf8, c.utf8);
  EXPECT_EQ(decoded.encoding, c.encoding);
  // The round trip must restore the mark too, so that writing a file back does not change its
  // encoding.
  EXPECT_EQ(tb::EncodeProfileText(decoded.utf8, decoded.encoding), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ProfileText,
    ::testing::Values(
        TextCase{"plain", "[A]\nk=v\n", "[A]\nk=v\n", TextEncoding::kUtf8},
        TextCase{"empty", "", "", TextEncoding::kUtf8},
        TextCase{"utf8Bom", "\xEF\xBB\xBF[A]\nk=\xC3\xA9\n", "[A]\nk=\xC3\xA9\n", TextEncoding::kUtf8Bom},
        TextCase{"utf16Le", std::string("\xFF\xFE[\0A\0]\0\n\0\xE9\0", 12), "[A]\n\xC3\xA9", TextEncoding::kUtf16Le},
        TextCase{"utf16Be", std::string("\xFE\xFF\0[\0A\0]\0\n\0\xE9", 12), "[A]\n\xC3\xA9", TextEncoding::kUtf16Be},
        // U+1F3B5 is a surrogate pair in UTF-16 and four bytes in UTF-8.
        TextCase{"utf16LeSurrogatePair", std::string("\xFF\xFE\x3C\xD8\xB5\xDF", 6), "\xF0\x9F\x8E\xB5",
                 TextEncoding::kUtf16Le},
        TextCase{"onlyAMark", "\xFF\xFE", "", TextEncoding::kUtf16Le}),
    [](const auto& p) { return std::string(p.param.name); });

// Damaged UTF-16 still reads, with U+FFFD for each bad unit and for an odd
// last byte.
TEST(ProfileTextDamage, BadUnitsAndAnOddByteBecomeReplacementCharacters) {
  // The unit D800 opens a surrogate pair, but B follows, so the unit is replaced and B is kept.
  // The literal is split before "B" because \xD8B would be read as one longer hex escape.
  EXPECT_EQ(tb::DecodeProfileText(std::string("\xFF\xFE" "A\0\x00\xD8" "B\0", 8)).utf8, "A\xEF\xBF\xBD" "B");
  EXPECT_EQ(tb::DecodeProfileText(std::string("\xFF\xFE" "A\0B", 5)).utf8, "A\xEF\xBF\xBD");
}

}  // namespace
