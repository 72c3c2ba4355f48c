#include "tokens/FieldTokens.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A lookup over fixed values that records every name it is asked for.
struct RecordingLookup {
  std::map<std::string, std::string, std::less<>> values;
  std::vector<std::string> asked;

  tb::FieldValueLookup Function() {
    return [this](std::string_view name) {
      asked.emplace_back(name);
      const auto it = values.find(name);
      return it == values.end() ? std::string() : it->second;
    };
  }
};

struct ScanCase {
  const char* text;
  std::map<std::string, std::string, std::less<>> values;
  const char* expected;
  std::vector<std::string> asked;
};

TEST(ReplaceFieldTokens, FollowsTheScanRules) {
  const ScanCase cases[] = {
      {"by <\"Composer\">", {{"Composer", "Bach"}}, "by Bach", {"Composer"}},
      // Every occurrence of the exact token text goes at once; another case
      // of the same name is a token of its own.
      {"<\"Composer\">/<\"Composer\">/<\"composer\">",
       {{"Composer", "Bach"}, {"composer", "bach"}},
       "Bach/Bach/bach",
       {"Composer", "composer"}},
      // Empty names stay and do not stop the scan.
      {"<\"\"> and <\"Mood\">", {{"Mood", "calm"}}, "<\"\"> and calm", {"Mood"}},
      {"<\">x<\"Mood\">", {{"Mood", "calm"}}, "<\">xcalm", {"Mood"}},
      // A missing pair ends the scan; the name runs to the first closing pair.
      {"<\"Mood\">, <\"Open", {{"Mood", "calm"}}, "calm, <\"Open", {"Mood"}},
      {"no tokens\">", {}, "no tokens\">", {}},
      {"<\"a<\"b\">", {{"a<\"b", "X"}}, "X", {"a<\"b"}},
      // An unknown (empty) value removes the token.
      {"[<\"Nothing\">]", {}, "[]", {"Nothing"}},
      // Tokens inside an inserted value are expanded in turn.
      {"<\"Credit\">!", {{"Credit", "<\"Composer\"> & <\"Lyricist\">"}, {"Composer", "Bach"}, {"Lyricist", "Anon"}},
       "Bach & Anon!", {"Credit", "Composer", "Lyricist"}},
      // A value holding its own token is replaced once, and the scan goes on
      // after it.
      {"<\"Echo\">|<\"Mood\">", {{"Echo", "say <\"Echo\"> <\"Mood\">"}, {"Mood", "calm"}},
       "say <\"Echo\"> calm|calm", {"Echo", "Mood"}},
      // Two values naming each other: the cycle ends at the outer token.
      {"<\"A\">.", {{"A", "a<\"B\">"}, {"B", "b<\"A\">"}}, "ab<\"A\">.", {"A", "B"}},
      // A token re-introduced after its first value is expanded again.
      {"<\"A\"> <\"B\">", {{"A", "1"}, {"B", "<\"A\">"}}, "1 1", {"A", "B", "A"}},
  };
  for (const ScanCase& c : cases) {
    RecordingLookup lookup{c.values, {}};
    std::string text = c.text;
    tb::ReplaceFieldTokens(text, lookup.Function());
    EXPECT_EQ(text, c.expected) << c.text;
    EXPECT_EQ(lookup.asked, c.asked) << c.text;
  }
}

TEST(ReplaceFieldTokens, AFailingLookupLeavesTheTextAsFarAsItGot) {
  std::string text = "<\"Mood\"> <\"Broken\"> <\"Key\">";
  const tb::FieldValueLookup lookup = [](std::string_view name) -> std::string {
    if (name == "Broken") throw std::runtime_error("host failure");
    return "v";
  };
  EXPECT_THROW(tb::ReplaceFieldTokens(text, lookup), std::runtime_error);
  EXPECT_EQ(text, "v <\"Broken\"> <\"Key\">");
}

}  // namespace
