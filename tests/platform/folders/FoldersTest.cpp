/*
 * Checks how the home folder is chosen and how the other folders are built on it. The environment
 * is changed through IsolatedHome, and the expected values come from the same user database entry
 * that the code has to fall back to.
 */
#include "platform/folders/Folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "support/IsolatedHome.h"

namespace {

std::string DatabaseHome() {
  const passwd* pw = getpwuid(getuid());
  return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "";
}

// Without a usable HOME every folder below the home folder comes from the
// user database, never from the current folder.
TEST(Folders, AnUnsetEmptyOrRelativeHomeTakesTheUserDatabasesHome) {
  testsupport::IsolatedHome home;
  // Left set, this variable could decide the configuration folder instead of the home folder.
  home.Set("XDG_CONFIG_HOME", std::nullopt);
  const std::string database = DatabaseHome();
  ASSERT_FALSE(database.empty());
  // For a home of "/", adding "/.config/" would otherwise expect "//.config/".
  const std::string base = database == "/" ? "" : database;
  for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>(""),
                                                  std::optional<std::string>("relative/home")}) {
    home.Set("HOME", value);
    // Makes sure this pass runs with HOME present but empty, not unset.
    if (value && value->empty()) ::setenv("HOME", "", 1);
    EXPECT_EQ(folders::Home(), database) << value.value_or("(unset)");
    EXPECT_EQ(folders::ApplicationData(), base + "/.config/") << value.value_or("(unset)");
    EXPECT_EQ(folders::Documents(), base + "/Documents/") << value.value_or("(unset)");
  }
  home.Set("HOME", "/somewhere/else/");
  EXPECT_EQ(folders::Home(), "/somewhere/else");
  EXPECT_EQ(folders::ApplicationData(), "/somewhere/else/.config/");
}

}  // namespace
