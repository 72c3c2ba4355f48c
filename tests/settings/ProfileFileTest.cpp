/*
 * Checks tb::ProfileData, which parses the text of a settings file and finds values by section and
 * key. A table of small texts fixes the dialect; the other tests cover the cut of long values and
 * input that is random or very large. Find returns a null pointer for an absent key and a pointer
 * to an empty string for an empty value, and the tests keep these two apart.
 */
#include "settings/ProfileFile.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const std::string* Get(const tb::ProfileData& d, std::string_view s, std::string_view k) { return d.Find(s, k); }

// Repeated sections are not merged: with a second [a], its key j is not found at all. An unclosed
// "[A" still opens a section.
TEST(ProfileData, ReadsTheDialect) {
  struct Case {
    const char* name;
    std::string content;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: not present
  };
  const Case cases[] = {
      {"plain", "[A]\nk=v\n", "A", "k", "v"},
      {"caseless names", "[Popup]\nTimeToStay=5\n", "POPUP", "timetostay", "5"},
      {"blanks trimmed", "  [ A ]  \n\t k \t=\t v w \t\n", "A", "k", "v w"},
      {"double quotes", "[A]\nk=\"  v  \"\n", "A", "k", "  v  "},
      {"single quotes", "[A]\nk=' v '\n", "A", "k", " v "},
      {"unmatched quotes kept", "[A]\nk=\"v'\n", "A", "k", "\"v'"},
      {"lone quote kept", "[A]\nk=\"\n", "A", "k", "\""},
      {"comment", "[A]\n;k=v\n", "A", "k", nullptr},
      {"indented comment", "[A]\n  ;k=v\n", "A", "k", nullptr},
      {"crlf", "[A]\r\nk=v\r\nj=w\r\n", "A", "j", "w"},
      {"bom", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "v"},
      {"no final line end", "[A]\nk=v", "A", "k", "v"},
      {"first key wins", "[A]\nk=1\nK=2\n", "A", "k", "1"},
      {"first section wins", "[A]\nk=1\n[a]\nk=2\nj=3\n", "A", "j", nullptr},
      {"line without equals", "[A]\njunk\nk=v\n", "A", "junk", nullptr},
      {"key before any section", "k=v\n[A]\n", "A", "k", nullptr},
      {"equals in value", "[A]\nurl=a=b\n", "A", "url", "a=b"},
      {"empty value", "[A]\nk=\n", "A", "k", ""},
      {"section without bracket", "[A\nk=v\n", "A", "k", "v"},
  };
  for (const auto& c : cases) {
    const auto data = tb::ProfileData::Parse(c.content);
    const std::string* value = Get(data, c.section, c.key);
    if (c.expected == nullptr) {
      EXPECT_EQ(value, nullptr) << c.name;
    } else {
      ASSERT_NE(value, nullptr) << c.name;
      EXPECT_EQ(*value, c.expected) << c.name;
    }
  }
  // The value keeps an embedded NUL byte as an ordinary byte.
  const auto nul = tb::ProfileData::Parse(std::string("[A]\nk=a\0b\n", 10));
  ASSERT_NE(nul.Find("A", "k"), nullptr);
  // Both texts are given with their lengths, since a plain literal would end at the NUL.
  EXPECT_EQ(*nul.Find("A", "k"), std::string("a\0b", 3));
}

TEST(ProfileData, CutsLongValuesAtACharacterBoundary) {
  const auto ascii = tb::ProfileData::Parse("[A]\nk=" + std::string(5000, 'x') + "\n");
  EXPECT_EQ(ascii.Find("A", "k")->size(), tb::kMaxValueLength);

  // 2047 ASCII bytes and then a two-byte character straddling the limit.
  const auto utf8 = tb::ProfileData::Parse("[A]\nk=" + std::string(2047, 'x') + "\xC3\xA9tail\n");
  // The two-byte character would need bytes 2048 and 2049, so it is dropped whole and not left as
  // half a character.
  EXPECT_EQ(*utf8.Find("A", "k"), std::string(2047, 'x'));
}

TEST(ProfileData, SurvivesGarbageAndHugeLines) {
  // The fixed seed gives the same 65536 bytes on each run, so a failure can be repeated.
  std::mt19937 rng(1234);
  std::string garbage(1 << 16, '\0');
  for (auto& c : garbage) c = static_cast<char>(rng());
  const auto data = tb::ProfileData::Parse(garbage);
  EXPECT_EQ(data.Find("A", "k"), nullptr);

  // The value is 4 MiB long, far over the limit, yet the key on the next line must still be found.
  const std::string huge = "[A]\nk=" + std::string(4 << 20, 'v') + "\nj=2";
  EXPECT_EQ(*tb::ProfileData::Parse(huge).Find("A", "j"), "2");
}

}  // namespace
