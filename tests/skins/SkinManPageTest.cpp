#include <gtest/gtest.h>

#include <cctype>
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
  // Every word "Num" + a capital + letters the page names.
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  std::set<std::string> named;
  for (std::size_t at = page.find("Num"); at != std::string::npos; at = page.find("Num", at + 1)) {
    const bool wordStart = at == 0 || !(isLetter(page[at - 1]) || page[at - 1] == '_' || std::isdigit(static_cast<unsigned char>(page[at - 1])));
    if (!wordStart || at + 3 >= page.size() || page[at + 3] < 'A' || page[at + 3] > 'Z') continue;
    std::size_t end = at + 4;
    while (end < page.size() && isLetter(page[end])) ++end;
    if (end > at + 4) named.insert(page.substr(at, end - at));
  }
  EXPECT_EQ(named, countKeys);
}

}  // namespace
