/*
 * Redirects the home and XDG variables through Set, which keeps what the destructor needs to
 * restore them.
 */
#include "support/IsolatedHome.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

IsolatedHome::IsolatedHome() {
  std::filesystem::create_directories(Home());
  std::filesystem::create_directories(SystemConfig());
  Set("HOME", Home());
  Set("XDG_CONFIG_HOME", ConfigHome());
  Set("XDG_CONFIG_DIRS", SystemConfig());
  Set("TUNEBEACON_SETTINGS", std::nullopt);
}

IsolatedHome::~IsolatedHome() {
  for (const auto& [name, value] : saved_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

void IsolatedHome::Set(const char* name, const std::optional<std::string>& value) {
  // Only the first change of a name is saved; a second would record the test's own value. An unset
  // variable is kept as nullopt and removed again at the end.
  if (!saved_.contains(name)) {
    const char* old = std::getenv(name);
    saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
  }
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace testsupport
