/*
 * Checks the two steps that make a path written for a caseless file system usable here: matching
 * it to the names on disk, and turning its backslashes.
 */
#include "settings/PathLookup.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

// The result takes its spelling from disk but its shape from the input: "." and ".." and a final
// slash stay. One component without a match gives the whole path back unchanged, even "skins",
// which would have matched.
TEST(PathLookup, MatchesEachComponentWithoutRegardToCase) {
  const testsupport::TempDir dir;
  dir.Write("Skins/Adaptive/Pictures/Back.png", "x");
  const std::string root = dir.Path().string();
  struct Case {
    std::string given;
    std::string expected;
  };
  const Case cases[] = {
      {root + "/Skins/Adaptive/Pictures/Back.png", root + "/Skins/Adaptive/Pictures/Back.png"},
      {root + "/skins/ADAPTIVE/pictures/back.PNG", root + "/Skins/Adaptive/Pictures/Back.png"},
      {root + "/skins/adaptive/", root + "/Skins/Adaptive/"},
      {root + "/skins/./adaptive/pictures/../pictures/BACK.png", root + "/Skins/./Adaptive/Pictures/../Pictures/Back.png"},
      // Nothing matches: the path stays as it was given.
      {root + "/skins/missing/back.png", root + "/skins/missing/back.png"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tb::ResolvePathNoCase(c.given), c.expected) << c.given;
}

TEST(PathLookup, TurnsBackslashesIntoSlashes) {
  EXPECT_EQ(tb::ToForwardSlashes("C:\\Skins\\Blue\\.\\back.png"), "C:/Skins/Blue/./back.png");
}

}  // namespace
