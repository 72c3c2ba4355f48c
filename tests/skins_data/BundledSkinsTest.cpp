/*
 * Checks that every file of the skins in the source tree has an identical copy in the build tree.
 * The folder names found in the source tree become the test parameters, so a newly added skin is
 * covered without a change here. Extra files in the build tree go unnoticed, because the walk
 * follows the source.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSkinsSource = TB_SKINS_SOURCE_DIR;
const fs::path kSkinsBuilt = TB_SKINS_BUILD_DIR;

// Every folder of the bundled skins, by name, sorted.
std::vector<std::string> BundledSkins() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSkinsSource)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order; sorting keeps the order of the tests stable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(BundledSkins, TheDefaultSkinAdaptiveIsAmongThem) {
  EXPECT_THAT(BundledSkins(), ::testing::Contains("Adaptive"));
  EXPECT_TRUE(fs::is_regular_file(kSkinsSource / "Adaptive" / "Config.INI"));
}

class BundledSkin : public ::testing::TestWithParam<std::string> {};

// The plug-in finds its skins next to its library, in the build tree too.
TEST_P(BundledSkin, IsCopiedNextToThePlugInLibrary) {
  const fs::path source = kSkinsSource / GetParam();
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const fs::path copy = kSkinsBuilt / GetParam() / fs::relative(entry.path(), source);
    // A missing copy ends this skin's test, while a differing one is recorded and the walk goes
    // on.
    ASSERT_TRUE(fs::is_regular_file(copy)) << copy;
    EXPECT_EQ(testsupport::ReadFile(copy), testsupport::ReadFile(entry.path())) << copy;
  }
}

INSTANTIATE_TEST_SUITE_P(Skins, BundledSkin, ::testing::ValuesIn(BundledSkins()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
