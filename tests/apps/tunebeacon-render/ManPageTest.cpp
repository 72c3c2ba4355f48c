#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RenderOptions.h"
#include "support/ManPage.h"

namespace {

// The options the tool takes, its --help and its manual page name the same
// set: an option added to the table needs its lines in both texts.
TEST(RenderManPage, NamesTheOptionsTheToolTakesAndNoOthers) {
  const std::vector<std::string> names = render::RenderOptionNames();
  const std::set<std::string> taken(names.begin(), names.end());
  const std::string page = testsupport::ReadManPage("tunebeacon-render.1");
  ASSERT_NE(page.find(".TH TUNEBEACON-RENDER 1"), std::string::npos);
  EXPECT_EQ(testsupport::OptionWords(page), taken);
  EXPECT_EQ(testsupport::OptionWords(render::RenderUsage()), taken);
}

}  // namespace
