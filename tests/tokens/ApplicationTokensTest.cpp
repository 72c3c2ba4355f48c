/*
 * Checks that the version numbers and version text passed in come out as seven name and value
 * pairs in a fixed order.
 */
#include "tokens/ApplicationTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(MakeApplicationTokens, HoldsTheSevenValuesInKeyOrder) {
  // The build number is the largest 32-bit unsigned value, so a conversion through a signed type
  // would show as a different text.
  const tb::ApplicationTokens tokens = tb::MakeApplicationTokens({12, 0, 4294967295U, "12.0.4"});
  using Entries = std::vector<std::pair<std::string, std::string>>;
  const Entries expected = {
      {"<Application.HomePage>", std::string(tb::kHostHomePage)},
      {"<Application.Name>", "Media Center"},
      {"<Application.SupportPage>", std::string(tb::kHostSupportPage)},
      {"<Application.Version>", "12.0.4"},
      {"<Application.VersionBuild>", "4294967295"},
      {"<Application.VersionMajor>", "12"},
      {"<Application.VersionMinor>", "0"},
  };
  EXPECT_EQ(Entries(tokens.begin(), tokens.end()), expected);
}

}  // namespace
