#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "skins/SkinKinds.h"
#include "support/ManPage.h"

namespace {

// tunebeacon-skin(5) lists every kind of object with its count key and its
// section, and no count key the loader does not know.
TEST(SkinManPage, ListsEveryKindWithItsCountKeyAndSection) {
  const std::string page = testsupport::ReadManPage("tunebeacon-skin.5");
  ASSERT_NE(page.find(".TH TUNEBEACON-SKIN 5"), std::string::npos);
  std::set<std::string> countKeys;
  for (const tb::SkinKind& kind : tb::SkinKindsInDrawOrder()) {
    const std::string row = std::string(kind.countKey) + "\t[" + std::string(kind.sectionName) + " N]";
    EXPECT_NE(page.find(row), std::string::npos) << row;
    countKeys.emplace(kind.countKey);
  }
  std::set<std::string> named;
  const std::regex countKey(R"(\bNum[A-Z][A-Za-z]+)");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), countKey); it != std::sregex_iterator(); ++it) {
    named.insert(it->str());
  }
  EXPECT_EQ(named, countKeys);
}

}  // namespace
