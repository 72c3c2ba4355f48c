/*
 * Checks tb::ListProfile, which lists section headers and key lines with their line numbers and
 * marks the ones a lookup passes over, and tb::FindProfileEntry, which searches that list.
 */
#include <gtest/gtest.h>

#include "settings/ProfileListing.h"

namespace {

using tb::ProfileEntry;

TEST(ListProfile, EveryLineWithItsNumberAndWhatTheReadersIgnore) {
  const auto entries = tb::ListProfile(
      "\xEF\xBB\xBF"
      "stray=1\r\n"            // 1: before any section
      "; comment\n"            // 2
      "[General]\n"            // 3
      "Left = \"12\"\n"        // 4: unquoted
      "left=13\n"              // 5: repeated, any case
      "\n"                     // 6
      "not a key line\n"       // 7
      "[text 1]\n"             // 8
      "Text=a\n"               // 9
      "[GENERAL]\n"            // 10: repeated section
      "Top=4");                // 11: in the repeated section, no final line end
  const struct {
    int line;
    const char* section;
    const char* key;
    const char* value;
    bool ignored;
  } expected[] = {
      {1, "", "stray", "1", true},         {3, "General", "", "", false}, {4, "General", "Left", "12", false},
      {5, "General", "left", "13", true},  {8, "text 1", "", "", false},  {9, "text 1", "Text", "a", false},
      {10, "GENERAL", "", "", true},       {11, "GENERAL", "Top", "4", true},
  };
  // Stops on a mismatch, because the loop indexes both lists by the same number.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ProfileEntry& entry = entries[i];
    EXPECT_EQ(entry.line, expected[i].line) << i;
    EXPECT_EQ(entry.section, expected[i].section) << i;
    EXPECT_EQ(entry.key, expected[i].key) << i;
    EXPECT_EQ(entry.value, expected[i].value) << i;
    EXPECT_EQ(entry.ignored, expected[i].ignored) << i;
  }
  EXPECT_EQ(tb::FindProfileEntry(entries, "general", "LEFT")->line, 4);
  EXPECT_EQ(tb::FindProfileEntry(entries, "Text 1")->line, 8);
  EXPECT_EQ(tb::FindProfileEntry(entries, "General", "Top"), nullptr);
  EXPECT_EQ(tb::FindProfileEntry(entries, "Missing"), nullptr);
}

}  // namespace
