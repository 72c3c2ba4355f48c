#include <gtest/gtest.h>

#include <set>
#include <string>

#include "HostOptions.h"
#include "support/ManPage.h"

namespace {

// The options the host takes, its --help and its manual page name the same
// set: an option added to the table needs its lines in both texts.
TEST(HostManPage, NamesTheOptionsTheHostTakesAndNoOthers) {
  const std::vector<std::string> names = tbhost::HostOptionNames();
  const std::set<std::string> taken(names.begin(), names.end());
  const std::string page = testsupport::ReadManPage("tunebeacon-host.1");
  ASSERT_NE(page.find(".TH TUNEBEACON-HOST 1"), std::string::npos);
  EXPECT_EQ(testsupport::OptionWords(page), taken);
  EXPECT_EQ(testsupport::OptionWords(tbhost::HostUsage()), taken);
}

}  // namespace
