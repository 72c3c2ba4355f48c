#pragma once

#include <map>
#include <optional>
#include <string>

#include "support/TempDir.h"

// Points HOME and the XDG folders at a fresh temporary home for the life of
// the object, and puts the previous values back afterwards, so a test never
// reads or writes the real user's settings.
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

 private:
  void Set(const char* name, const std::string& value);

  TempDir dir_;
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace testsupport
