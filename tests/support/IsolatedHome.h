#pragma once

#include <map>
#include <optional>
#include <string>

#include "support/TempDir.h"

// Points HOME and the XDG folders at a fresh temporary home for the life of
// the object, removes $TUNEBEACON_SETTINGS, and puts the previous values back
// afterwards, so a test never reads or writes the real user's settings.
namespace testsupport {

class IsolatedHome {
 public:
  IsolatedHome();
  ~IsolatedHome();
  IsolatedHome(const IsolatedHome&) = delete;
  IsolatedHome& operator=(const IsolatedHome&) = delete;

  const TempDir& Dir() const { return dir_; }
  std::string Home() const { return (dir_.Path() / "home").string(); }
  std::string ConfigHome() const { return (dir_.Path() / "home" / ".config").string(); }
  std::string SystemConfig() const { return (dir_.Path() / "etc").string(); }

  // Sets an environment variable, or removes it when value is empty, until
  // the object goes.
  void Set(const char* name, const std::optional<std::string>& value);

 private:
  TempDir dir_;
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace testsupport
