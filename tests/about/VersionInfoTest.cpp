/*
 * Checks lookups in the embedded version block, by full path and by entry name, and that a miss
 * gives an empty string.
 */
#include <gtest/gtest.h>

#include "about/VersionInfo.h"

namespace {

TEST(VersionInfo, TheBlockHoldsTheProjectVersionAndTheRegistrationStrings) {
  EXPECT_EQ(tb::QueryVersionValue("\\StringFileInfo\\080904e4\\ProductVersion"), TB_PROJECT_VERSION);
  EXPECT_EQ(tb::VersionString("ProductVersion"), TB_PROJECT_VERSION);
  EXPECT_FALSE(tb::VersionString("CompanyName").empty());
  EXPECT_NE(tb::VersionString("LegalCopyright").find("Copyright"), std::string::npos);
}

TEST(VersionInfo, UnknownPathsAndOtherBlocksAreEmpty) {
  EXPECT_EQ(tb::VersionString("NoSuchEntry"), "");
  // The entry exists, but under another language and code page; the lookup does not fall back to
  // it.
  EXPECT_EQ(tb::QueryVersionValue("\\StringFileInfo\\040904b0\\ProductVersion"), "");
  EXPECT_EQ(tb::QueryVersionValue("\\StringFileInfo\\080904e4\\"), "");
  EXPECT_EQ(tb::QueryVersionValue(""), "");
}

}  // namespace
